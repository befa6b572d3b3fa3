#include "app/screens/shell/backup_restore.h"

#include <QDir>
#include <QStandardPaths>

#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "app/platform/settings.h"
#include "core/store/backup.h"
#include "core/store/file_set.h"
#include "core/store/set_record.h"

namespace morivo {

namespace {

constexpr char kHintLine[] = "\r 　      実行＜はい＞　中止＜ｷｬﾝｾﾙ＞";

// The folder dialog opens on the folder used last, or on the desktop when
// that folder is gone.
QString ChooseFolder(QWidget* parent) {
  QString start = settings::ReadString(settings::kSectionMain, settings::kBackupFolder);
  if (start.isEmpty() || !QDir(start).exists())
    start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return Dialogs().FolderName(parent, ToQString("データのバックアップ"), start);
}

std::filesystem::path ToPath(const QString& folder) {
  return std::filesystem::path(QDir::cleanPath(folder).toStdString());
}

}  // namespace

void BackupData(QWidget* parent) {
  const QString chosen = ChooseFolder(parent);
  if (chosen.isEmpty()) return;
  const std::filesystem::path folder = ToPath(chosen);
  // The set would be copied onto itself: each store would replace itself,
  // and a file the set lacks would be removed from the data folder. Refuse
  // the program folder outright.
  if (store::IsDataFolder(folder)) {
    ShowMessage(parent, "プログラムのフォルダにはバックアップできません。\r別のフォルダを選んでください。");
    return;
  }
  if (store::BackupFolderHoldsData(folder) &&
      !ConfirmYesCancel(parent, std::string("データが存在しますが、上書きしてもよろしいですか？") + kHintLine))
    return;
  const store::IoResult r = store::BackupTo(folder);
  // What was found cut short and put back is said first, then the outcome.
  const std::string told = r.told.empty() ? std::string() : r.told + "\r";
  if (!r) {
    ShowMessage(parent, told + "データのバックアップができませんでした。\r" + r.message);
    if (r.forgetTold) r.forgetTold();
    return;
  }
  settings::WriteString(settings::kSectionMain, settings::kBackupFolder, chosen);
  // A set written whole may leave behind what it could not tidy: said with it.
  ShowMessage(parent, told + store::WithWriteNote("データのバックアップが終了しました。", r));
  if (r.forgetTold) r.forgetTold();
}

void RestoreData(QWidget* parent, const std::function<void()>& refresh) {
  if (!ConfirmYesCancel(parent, std::string("データのリストア（復元）をします。現在のデータは削除されますが、よろしいですか？") +
                                    kHintLine))
    return;
  const QString chosen = ChooseFolder(parent);
  if (chosen.isEmpty()) return;
  const std::filesystem::path folder = ToPath(chosen);
  // A folder whose backup was cut short in its renames may hold no file of
  // the set yet: the restore itself names what was found there.
  if (!store::AnyBackupFile(folder) && store::FindStandingRecords(folder, store::BackupSetFiles()).records.empty()) {
    ShowMessage(parent, "バックアップデータが存在しません");
    return;
  }
  const store::IoResult r = store::RestoreFrom(folder);
  // What the restore found cut short and put back is said first.
  const std::string told = r.told.empty() ? std::string() : r.told + "\r";
  if (!r) {
    ShowMessage(parent, told + "データのリストア（復元）ができませんでした。\r" + r.message);
    if (r.forgetTold) r.forgetTold();
    return;
  }
  if (refresh) refresh();
  settings::WriteString(settings::kSectionMain, settings::kBackupFolder, chosen);
  ShowMessage(parent, told + store::WithWriteNote("データのリストア（復元）が終了しました。", r));
  if (r.forgetTold) r.forgetTold();
}

}  // namespace morivo
