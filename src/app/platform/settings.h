#pragma once
// The few settings the program keeps between runs, in QSettings under
// organisation "Morivo", application "CheckSheetA". Sections and value names
// are spelled exactly as below, everywhere.
#include <QString>

namespace morivo::settings {

inline constexpr char kSectionMain[] = "frmMain";
inline constexpr char kBackupFolder[] = "BackupFolder";      // last backup/restore folder
inline constexpr char kReadDataFolder[] = "ReadDataFolder";  // start folder of the benefit-file dialog
inline constexpr char kSectionPrint[] = "Print";
inline constexpr char kLineColor[] = "K_color";              // line colour of the sheets

QString ReadString(const char* section, const char* name, const QString& fallback = {});
void WriteString(const char* section, const char* name, const QString& value);
int ReadInteger(const char* section, const char* name, int fallback);
void WriteInteger(const char* section, const char* name, int value);

}  // namespace morivo::settings
