#include "printlib/pdf_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/read.h"
#include "core/disk/replace.h"
#include "printlib/library_messages.h"
#include "printlib/print_queue.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {

// The folder of the last PDF put in place while the library is loaded.
QString& LastFolder() {
  static QString folder;
  return folder;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString Quoted(const QString& path) { return u"\""_s + path + u"\""_s; }

// The new file beside the chosen name was taken away by someone else.
const QString kReplacedBeside = u"書き込み中のファイルが別のものに置き換えられました"_s;

const QString kNotWhole = u"書き込みが途中で失敗しました。保存先の空き容量を確かめてください"_s;

// Characters a file name here or on an office's shared Windows folder
// cannot hold, or that would hide what the name says.
bool Unfit(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  if (std::u32string_view(U"/\\:*?\"<>|").find(c) != std::u32string_view::npos) return true;
  const QChar::Category category = QChar::category(c);
  return category == QChar::Other_Format || category == QChar::Other_Surrogate;
}

bool Trimmed(char32_t c) { return c == U'.' || QChar::isSpace(c); }

int Utf8Bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

QString PdfFileNameFor(const QString& documentName) {
  std::u32string name;
  for (char32_t c : documentName.toUcs4()) name += Unfit(c) ? U'_' : c;
  auto trim = [&] {
    while (!name.empty() && Trimmed(name.front())) name.erase(0, 1);
    while (!name.empty() && Trimmed(name.back())) name.pop_back();
  };
  trim();
  if (QString::fromUcs4(name.data(), static_cast<qsizetype>(name.size())).endsWith(u".pdf"_s, Qt::CaseInsensitive)) {
    name.resize(name.size() - 4);
    trim();
  }
  const int room = kMaxPdfNameBytes - 4;
  int bytes = 0;
  std::size_t keep = 0;
  while (keep < name.size() && bytes + Utf8Bytes(name[keep]) <= room) bytes += Utf8Bytes(name[keep++]);
  name.resize(keep);
  trim();  // a cut may leave a blank at the end
  if (name.empty()) return u"印刷.pdf"_s;
  return QString::fromUcs4(name.data(), static_cast<qsizetype>(name.size())) + u".pdf"_s;
}

QString PdfFolder() {
  if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString ProposedPdfPath(const QString& documentName) {
  return QDir(PdfFolder()).filePath(PdfFileNameFor(documentName));
}

QString PdfPathAsTyped(const QString& typed) {
  if (typed.isEmpty() || !QDir::isRelativePath(typed)) return typed;
  return QDir::homePath() + QDir::separator() + typed;
}

QString PdfTargetRefusal(const QString& path) {
  const QByteArray native = Native(path);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    if (errno == ENOENT) return {};
    return Quoted(path) + u"を確かめられませんでした（"_s + SystemReason(errno) + u"）。"_s;
  }
  if (!S_ISREG(st.st_mode)) {
    return Quoted(path) + u"にはPDFファイルを保存できません（"_s + ToQ(disk::KindOfFile(st.st_mode)) +
           u"）。\r別の名前を指定してください。"_s;
  }
  if (::access(native.constData(), W_OK) != 0) {
    return Quoted(path) + u"に書き込めません（"_s + SystemReason(errno) + u"）。\r別の名前を指定してください。"_s;
  }
  return {};
}

PdfOutput::PdfOutput(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {
  problem_ = PdfTargetRefusal(path_);
  if (!problem_.isEmpty()) return;
  const QByteArray native = Native(path_);
  // The new file keeps the rights of a file of the user's own that it
  // replaces; another user's gives it no more than the umask gives.
  file_ = std::make_unique<disk::TemporaryFile>(std::filesystem::path(native.toStdString()), "");
  if (!file_->ok()) {
    problem_ = Quoted(path_) + u"を書き込めません（"_s + SystemReason(file_->error()) + u"）。"_s;
    return;
  }
  // The printer opens the file by a name: it gets one that leads to this very
  // file whatever is put at its temporary name meanwhile.
  // Read too, to see at the end that the printer wrote it whole.
  fd_ = ::open(file_->path().c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = Quoted(path_) + u"を書き込めません（"_s + SystemReason(errno) + u"）。"_s;
    return;
  }
  struct stat made {};
  if (::fstat(fd_, &made) != 0 || !S_ISREG(made.st_mode) || made.st_uid != ::geteuid() || made.st_size != 0)
    problem_ = Quoted(path_) + u"を書き込めません（"_s + kReplacedBeside + u"）。"_s;
}

PdfOutput::~PdfOutput() = default;

QString PdfOutput::PathOnDisk() const {
  return file_ ? QFile::decodeName(QByteArray::fromStdString(file_->path())) : QString();
}

QString PdfOutput::BeginProblem() const { return Quoted(path_) + u"に書き込めませんでした。"_s; }

QString PdfOutput::Finish() {
  if (!problem_.isEmpty() || !file_) return problem_;
  struct stat held {};
  const bool known = fd_ >= 0 && ::fstat(fd_, &held) == 0;
  // The printer says nothing of a write that failed on the way (a full
  // disk); the file it leaves then has no end.
  const bool whole = PdfWrittenWhole(fd_);
  ::close(fd_);
  fd_ = -1;
  // Flushed to disk first, so that a full disk is found before the old file
  // goes; renamed only while the temporary name is still this file.
  QString reason;
  struct stat named {};
  if (!whole) {
    reason = kNotWhole;
  } else if (!file_->Finish()) {
    reason = SystemReason(file_->error());
  } else if (!known) {
    reason = SystemReason(EBADF);
  } else if (::lstat(file_->path().c_str(), &named) != 0) {
    reason = SystemReason(errno);
  } else if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
    reason = kReplacedBeside;
  } else if (!file_->RenameOverTarget()) {
    reason = SystemReason(file_->error());
  }
  if (!reason.isEmpty()) return Quoted(path_) + u"を保存できませんでした（"_s + reason + u"）。"_s;
  LastFolder() = QFileInfo(path_).absolutePath();
  return {};
}

}  // namespace morivo::kestro
