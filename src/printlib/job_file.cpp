#include "printlib/job_file.h"

#include <QFile>
#include <unistd.h>

namespace morivo::kestro {

using namespace Qt::StringLiterals;

JobFile::~JobFile() {
  if (fd_ >= 0) ::close(fd_);
}

QString JobFile::DeviceName() const {
  const QString held = u"/proc/self/fd/"_s + QString::number(fd_);
  if (fd_ >= 0 && ::access(QFile::encodeName(held).constData(), F_OK) == 0) return held;
  return PathOnDisk();
}

}  // namespace morivo::kestro
