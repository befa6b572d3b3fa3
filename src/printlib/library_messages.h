#pragma once
// What the library says to the user: the core's cp932 texts and the
// system's reasons as Qt text, and the one way an error box is shown, which
// tests replace to read what would have been shown.
#include <QString>
#include <functional>
#include <string_view>

#include "printlib/kestro32_export.h"

class QWidget;

namespace morivo::kestro {

// cp932 bytes -> QString.
QString ToQ(std::string_view cp932);
// Why a system call failed (an errno), in words for a message.
QString SystemReason(int error);
// The message for a file that is missing or not a regular file.
QString NotFoundMessage(const QString& path);
// The message for a file saved in place whose folder could not be flushed
// (error, an errno): a power cut may yet lose it.
QString SavedNotConfirmedMessage(const QString& path, int error);

// Shows an error box of the library over parent: through the sink when one
// is set (tests), else as a box with one OK button.
using MessageSink = std::function<void(const QString&)>;
KESTRO32_EXPORT void SetMessageSink(MessageSink sink);
void ShowLibraryMessage(const QString& text, QWidget* parent);

}  // namespace morivo::kestro
