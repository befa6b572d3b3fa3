/*
 * Names the job's file by its open descriptor, such as /proc/self/fd/7 for descriptor 7, and falls
 * back to the path on disk when access() finds no such entry.
 */
#include "printlib/job_file.h"

#include <QFile>
#include <unistd.h>

namespace morivo::kestro {

using namespace Qt::StringLiterals;

JobFile::~JobFile() = default;

QString JobFile::HeldName(int fd) {
  if (fd < 0) return {};
  const QString held = u"/proc/self/fd/"_s + QString::number(fd);
  return ::access(QFile::encodeName(held).constData(), F_OK) == 0 ? held : QString();
}

QString JobFile::DeviceName() const {
  const QString held = HeldName(Descriptor());
  return held.isEmpty() ? PathOnDisk() : held;
}

}  // namespace morivo::kestro
