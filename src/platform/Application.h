#pragma once
#include <QApplication>
#include <QModelIndex>

class QFileSystemModel;

// The program's application object: a failure that reaches the message loop is
// shown in the default error box instead of ending the program.
class KApplication : public QApplication {
public:
    KApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace App {
// The program's name: the application's name, and so the title of its message boxes.
inline QString NomePrograma() { return QStringLiteral("Kestrom Bares"); }
// Asks the program to end once the running start-up step returns (a window's
// "Abortar"); the start-up checks it before waiting for input.
void RequestTerminate();
bool Terminated();
void ResetTerminate();  // tests
// Shows an exception's text in the default error box.
void ShowException(const std::exception& e);
// Qt's own dialogs (file picker, print dialog) in Brazilian Portuguese: Qt's
// catalogue, plus the few texts it lacks (the file types "Folder", "File", ...),
// and the default locale pt_BR (the file dialogs' sizes and dates too).
// Once per run; false when Qt's catalogue is not installed.
bool InstalaTraducoes();
// What a file dialog's detail view shows of a file in the program's locale: its size
// (column 1) and date (column 3); a null text for the other columns.
QString TextoDoArquivo(const QFileSystemModel& modelo, const QModelIndex& index);
// The index in the model under any proxies.
QModelIndex OrigemNoModelo(const QModelIndex& index);
// Enter on a focused push or tool button clicks it (as Space does) when the button
// and its own filters leave the key alone. Installed once on the application by
// the program's application object; tests call it themselves.
void InstalaEnterNosBotoes();
}  // namespace App
