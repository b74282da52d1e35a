/*
 * Shows the program's notices, errors, yes/no questions and input boxes, or, while a Script is
 * installed, records each one in that script and answers from its queues without showing anything.
 * Scripts form a stack through g_script and each one's previous_ pointer, so the innermost live
 * script takes every call. On screen, a box is parented to the active modal widget or the active
 * window, widened to fit its title, run through TeclasAdiantadas::Executa, and afterwards the
 * window and field that had the keyboard before get it back. Questions also answer to the S and N
 * keys.
 */
#include "platform/Dialogs.h"

#include "platform/Modal.h"
#include "platform/TeclasAdiantadas.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace Dialogs {

namespace {
// The innermost installed Script, or null when boxes go to the screen; Script's constructor and
// destructor push and pop it.
Script* g_script = nullptr;

QString Caption(const QString& c)
{
    // An empty caption falls back to the application's name.
    return c.isEmpty() ? QApplication::applicationName() : c;
}

QWidget* Parent()
{
    // The topmost modal widget comes first, so a box raised over a dialog stays above it; both may
    // be null when no window is active.
    QWidget* w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}

// A question answers to the letter a Brazilian cashier types: S (Sim) or N (Não),
// alone or with Alt, whichever of its buttons has the focus.
class RespostaSimNao : public QObject {
public:
    explicit RespostaSimNao(QMessageBox& box) : QObject(&box), box_(box)
    {
        box.installEventFilter(this);
        // Key events reach the focused button rather than the box, so every child present now gets
        // the filter too.
        for (QWidget* w : box.findChildren<QWidget*>())
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl and Meta combinations pass through; S and N alone or with Alt are taken.
        if (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        QAbstractButton* b = k->key() == Qt::Key_S   ? box_.button(QMessageBox::Yes)
                             : k->key() == Qt::Key_N ? box_.button(QMessageBox::No)
                                                     : nullptr;
        if (!b)
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();  // Alt+S is the answer, not a menu's shortcut
            return true;
        }
        // A held key clicks once; its repeats are still consumed.
        if (!k->isAutoRepeat())
            b->click();
        return true;
    }

private:
    QMessageBox& box_;
};

// Runs a box; afterwards the window under it is active again and its field has the
// keyboard back (without a window manager nothing else gives it back).
template <typename Caixa>
int Executa(Caixa& box)
{
    // QPointer so that a widget destroyed while the box runs reads as null instead of dangling.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    const QPointer<QWidget> janela = foco ? foco->window() : Parent();
    // Only widens: an existing larger minimum width is kept.
    box.setMinimumWidth(std::max(box.minimumWidth(), Modal::LarguraTitulo(box)));
    const int r = TeclasAdiantadas::Executa(box, false);
    if (janela && janela->isVisible()) {
        janela->activateWindow();
        if (foco && foco->isVisible() && foco->isEnabled())
            foco->setFocus(Qt::OtherFocusReason);
    }
    return r;
}
}  // namespace

Script::Script() : previous_(g_script) { g_script = this; }
// Restores the script that was active before, so scripts must end in the reverse order of their
// creation.
Script::~Script() { g_script = previous_; }

QStringList Script::Texts() const
{
    QStringList r;
    for (const Shown& s : shown)
        r << s.text;
    return r;
}

QStringList Script::Notices() const
{
    QStringList r;
    for (const Shown& s : shown)
        if (s.kind == Shown::NoticeBox || s.kind == Shown::ErrorBox)
            r << s.text;
    return r;
}

QStringList Script::Questions() const
{
    QStringList r;
    for (const Shown& s : shown)
        if (s.kind == Shown::Question)
            r << s.text;
    return r;
}

Script* ActiveScript() { return g_script; }

void Notice(const QString& text, const QString& caption)
{
    if (g_script) {
        g_script->shown.append({Shown::NoticeBox, caption, text});
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, Caption(caption), text, QMessageBox::Ok, Parent());
    Executa(box);
}

void Error(const QString& text, const QString& caption)
{
    if (g_script) {
        g_script->shown.append({Shown::ErrorBox, caption, text});
        return;
    }
    QMessageBox box(QMessageBox::Critical, Caption(caption), text, QMessageBox::Ok, Parent());
    Executa(box);
}

bool Ask(const QString& text, const QString& caption, bool defaultYes)
{
    if (g_script) {
        g_script->shown.append({Shown::Question, caption, text});
        // With no queued answer the default button's answer is given.
        if (g_script->answers.empty())
            return defaultYes;
        const bool a = g_script->answers.front();
        g_script->answers.pop_front();
        return a;
    }
    QMessageBox box(QMessageBox::Question, Caption(caption), text,
                    QMessageBox::Yes | QMessageBox::No, Parent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Parented to the box, so it is deleted with it.
    new RespostaSimNao(box);
    // Any result but Yes, including a box closed without a button, counts as No.
    return Executa(box) == QMessageBox::Yes;
}

std::optional<QString> Input(const QString& caption, const QString& prompt,
                             const QString& value, bool password)
{
    if (g_script) {
        // Only the prompt is recorded; the initial value and the password flag are not.
        g_script->shown.append({Shown::InputBox, caption, prompt});
        // An empty queue acts as Cancel, and so does a queued nullopt.
        if (g_script->inputs.empty())
            return std::nullopt;
        auto a = g_script->inputs.front();
        g_script->inputs.pop_front();
        return a;
    }
    QInputDialog dlg(Parent());
    dlg.setWindowTitle(Caption(caption));
    dlg.setLabelText(prompt);
    dlg.setTextValue(value);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    if (Executa(dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

}  // namespace Dialogs
