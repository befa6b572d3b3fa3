/*
 * Turns cp932 texts and errno values into Qt message text, and passes each error text either to
 * one shared sink or to a modal box.
 */
#include "printlib/library_messages.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <utility>

#include "core/disk/error_text.h"
#include "core/text/codec.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {
MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}
}  // namespace

QString ToQ(std::string_view cp932) {
  const std::u16string u = Cp932ToUtf16(cp932);
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

QString SystemReason(int error) { return ToQ(disk::SystemErrorText(error)); }

QString NotFoundMessage(const QString& path) { return u"\""_s + path + u"\"が見つかりません!"_s; }

QString SavedNotConfirmedMessage(const QString& path, int error) {
  return u"\""_s + path + u"\"を保存しました。ただし、新しい内容をディスクに書き込めたことを確かめられませんでした（"_s +
         SystemReason(error) + u"）。"_s;
}

// Setting an empty function brings the message box back, because ShowLibraryMessage tests the sink
// before calling it.
void SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

void ShowLibraryMessage(const QString& text, QWidget* parent) {
  // A set sink gets the text alone: parent goes unused and no box waits for the user.
  if (Sink()) {
    Sink()(text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace morivo::kestro
