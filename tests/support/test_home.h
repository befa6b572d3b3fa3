#pragma once
// A home folder of the test's own while the object lives: HOME names a new
// empty folder, and what it named before afterwards. The documents folder
// is then HOME/Documents once a test makes it (the test main gives every run
// a configuration folder of its own, with no list of user folders).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/scoped_env.h"

namespace morivo::test {

class TestHome {
 public:
  TestHome() = default;
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  // Makes HOME/Documents and returns its path.
  QString MakeDocuments() const {
    QDir(dir_.path()).mkdir(QStringLiteral("Documents"));
    return dir_.filePath(QStringLiteral("Documents"));
  }

 private:
  QTemporaryDir dir_;
  ScopedEnv home_{"HOME", QFile::encodeName(dir_.path()).constData()};
};

}  // namespace morivo::test
