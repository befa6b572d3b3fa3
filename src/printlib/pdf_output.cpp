#include "printlib/pdf_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

#include "core/disk/error_text.h"
#include "core/disk/look.h"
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

std::filesystem::path Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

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

// The folder of path does not let the user make a file in it.
QString FolderRefusal(const QString& path) {
  return Quoted(path) + u"を保存できません（フォルダ"_s + Quoted(QFileInfo(path).absolutePath()) +
         u"にファイルを作る権限がありません）。\r別の保存先を指定してください。"_s;
}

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

bool PdfNameTaken(const QString& path) { return disk::LookAtName(Native(path)).exists; }

QString OverwriteQuestion(const QString& path) { return Quoted(path) + u"は既にあります。\r上書きしますか?"_s; }

QString PdfTargetRefusal(const QString& path) {
  const std::filesystem::path native = Native(path);
  const disk::NameState at = disk::LookAtName(native);
  if (at.error != 0) return Quoted(path) + u"を確かめられませんでした（"_s + SystemReason(at.error) + u"）。"_s;
  if (at.IsOther()) {
    return Quoted(path) + u"にはPDFファイルを保存できません（"_s + ToQ(disk::KindOfFile(at.st.st_mode)) +
           u"）。\r別の名前を指定してください。"_s;
  }
  if (at.IsFile() && disk::WriteRefused(native))
    return Quoted(path) + u"に書き込めません（"_s + SystemReason(EACCES) + u"）。\r別の名前を指定してください。"_s;
  // Another user's file in a folder with the sticky bit may be writable and
  // still not be replaced: the rename at the end would be refused.
  if (disk::OnlyItsOwnerMayReplace(native, at)) {
    return Quoted(path) + u"は、"_s + ToQ(disk::OwnerOnlyRuleText(at.st.st_uid)) +
           u"。\r別の名前を指定してください。"_s;
  }
  // The PDF is made beside the name and renamed over it, so even a file the
  // user may write needs a folder that lets the user make files. "." makes
  // a folder reached through a link count as the folder it is.
  if (disk::WriteRefused(native.parent_path() / "."))
    return FolderRefusal(path);
  return {};
}

PdfOutput::PdfOutput(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {
  problem_ = PdfTargetRefusal(path_);
  if (!problem_.isEmpty()) return;
  // The new file gives every user and group the rights they had to the
  // file it replaces (see disk::NewRights); another user's file gives the
  // other users no more than the umask gives.
  file_ = std::make_unique<disk::TemporaryFile>(Native(path_));
  if (!file_->ok()) {
    const bool refused = file_->error() == EACCES || file_->error() == EPERM;
    problem_ = file_->failure() == disk::ReplaceFailure::write && refused
                   ? FolderRefusal(path_)
                   : Quoted(path_) + u"を書き込めません（"_s + SystemReason(file_->error()) + u"）。"_s;
    return;
  }
}

PdfOutput::~PdfOutput() = default;

int PdfOutput::Descriptor() const { return file_ ? file_->fd() : -1; }

QString PdfOutput::PathOnDisk() const {
  return file_ ? QFile::decodeName(QByteArray::fromStdString(file_->path())) : QString();
}

QString PdfOutput::BeginProblem() const { return Quoted(path_) + u"に書き込めませんでした。"_s; }

QString PdfOutput::Finish() {
  if (!problem_.isEmpty() || !file_) return problem_;
  // The printer says nothing of a write that failed on the way (a full
  // disk); the file it leaves then has no end. A whole file gets its rights
  // (until then the pages, the office's data, are the user's alone) and is
  // flushed to disk before the old one goes (a full disk is found first),
  // and is renamed only while its temporary name still leads to it as it
  // was made.
  QString reason;
  const PdfEnd end = LookAtPdfEnd(file_->fd());
  disk::NameState named;
  if (end.error != 0) {
    reason = SystemReason(end.error);
  } else if (!end.whole) {
    reason = kNotWhole;
  } else if (!file_->Finish()) {
    reason = SystemReason(file_->error());
  } else if (named = disk::LookAtName(file_->path()); named.error != 0) {
    reason = SystemReason(named.error);
  } else if (named.Stamp() != file_->stamp()) {
    reason = kReplacedBeside;
  } else if (!file_->RenameOverTarget()) {
    reason = SystemReason(file_->error());
  }
  if (!reason.isEmpty()) return Quoted(path_) + u"を保存できませんでした（"_s + reason + u"）。"_s;
  // The PDF is in place; a folder that could not be flushed may lose it
  // with a power cut, and the user, who may send it on at once, is told.
  if (file_->flushError()) note_ = SavedNotConfirmedMessage(path_, file_->flushError());
  LastFolder() = QFileInfo(path_).absolutePath();
  return {};
}

}  // namespace morivo::kestro
