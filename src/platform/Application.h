#pragma once
#include <QApplication>

// The program's application object: a failure that reaches the message loop is
// shown in the default error box instead of ending the program.
class KApplication : public QApplication {
public:
    KApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace App {
// Asks the program to end once the running start-up step returns (a window's
// "Abortar"); the start-up checks it before waiting for input.
void RequestTerminate();
bool Terminated();
void ResetTerminate();  // tests
// Shows an exception's text in the default error box.
void ShowException(const std::exception& e);
// Qt's own dialogs (file picker, print dialog) in Brazilian Portuguese: Qt's
// catalogue, plus the few texts it lacks (the file types "Folder", "File", ...).
// Once per run; false when Qt's catalogue is not installed.
bool InstalaTraducoes();
// Enter on a focused push or tool button clicks it (as Space does) when the button
// and its own filters leave the key alone. Installed once on the application by
// the program's application object; tests call it themselves.
void InstalaEnterNosBotoes();
}  // namespace App
