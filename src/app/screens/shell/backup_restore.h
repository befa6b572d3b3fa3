#pragma once
// Backup (F10) and restore (Ctrl+F12) of the settings line and the five data
// files, to and from a folder the user picks. The folder chosen last is kept
// in the settings and offered first next time.
#include <functional>

class QWidget;

namespace morivo {

// Copies the set from the data folder into a chosen folder.
void BackupData(QWidget* parent);
// Copies a set from a chosen folder into the data folder; refresh runs
// after a completed restore, before its message (the main menu re-reads the
// own office).
void RestoreData(QWidget* parent, const std::function<void()>& refresh = {});

}  // namespace morivo
