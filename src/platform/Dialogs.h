#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

// Every message box, question and input box of the program goes through here,
// so that tests can script the answers and read back what was asked.
namespace Dialogs {

// A plain notice with an OK button.
void Notice(const QString& text, const QString& caption = QString());
// An error notice (the default error box for failures that reach the top).
void Error(const QString& text, const QString& caption = QString());
// A Yes/No question with the question icon; defaultYes picks the default button.
bool Ask(const QString& text, const QString& caption = QString(), bool defaultYes = false);
// A single value asked in an input box; nullopt when cancelled.
std::optional<QString> Input(const QString& caption, const QString& prompt,
                             const QString& value = QString(), bool password = false);

struct Shown {
    enum Kind { NoticeBox, ErrorBox, Question, InputBox } kind;
    QString caption;
    QString text;
};

// Installed by a test for its lifetime (nests). Questions take the queued answers
// in order, or the default button when none is queued; inputs take the queued
// texts, or cancel. Nothing is shown on screen while a script is installed.
class Script {
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    Script& Answer(bool yes) { answers.push_back(yes); return *this; }
    Script& Type(std::optional<QString> text) { inputs.push_back(std::move(text)); return *this; }

    // The texts shown, in order, of every kind.
    QStringList Texts() const;
    QStringList Notices() const;  // notice and error texts only
    QStringList Questions() const;

    QList<Shown> shown;
    std::deque<bool> answers;
    std::deque<std::optional<QString>> inputs;

private:
    Script* previous_;
};

Script* ActiveScript();

}  // namespace Dialogs
