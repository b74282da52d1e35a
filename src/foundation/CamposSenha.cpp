/*
 * Builds the name-and-password block shared by dialogs, along with the Enter handling it relies
 * on. AoEnter attaches a FiltroEnter owned by the widget, which runs an action and swallows Return
 * and keypad Enter. EnterClica uses it to make buttons click on Enter, and MontaCamposSenha uses
 * it to chain name, then password, then Confirmar. ForcaMaiusculas upper-cases text as the user
 * edits it.
 */
#include "foundation/CamposSenha.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class FiltroEnter : public QObject {
public:
    FiltroEnter(QObject* parent, std::function<void()> acao) : QObject(parent), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                acao_();
                // Returning true keeps the key from the widget, so nothing else also handles that
                // Enter.
                return true;
            }
        }
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void()> acao_;
};

}  // namespace

void AoEnter(QWidget* widget, std::function<void()> acao)
{
    // The filter is the widget's child and goes away with it. A second call stacks a second
    // filter, and Qt runs the one installed last first, which consumes the key.
    widget->installEventFilter(new FiltroEnter(widget, std::move(acao)));
}

void EnterClica(std::initializer_list<QPushButton*> botoes)
{
    for (QPushButton* b : botoes)
        AoEnter(b, [b] { b->click(); });
}

CamposSenha MontaCamposSenha(QDialog* dialog, const QString& titulo, const QStringList& textos)
{
    CamposSenha c;
    auto* lay = new QVBoxLayout(dialog);
    auto* banda = new QLabel(titulo, dialog);
    banda->setAlignment(Qt::AlignCenter);
    banda->setStyleSheet(QStringLiteral("background:#3b4a5e; color:white; font-size:18pt; font-weight:bold; padding:8px;"));
    lay->addWidget(banda);
    for (const QString& t : textos) {
        auto* l = new QLabel(t, dialog);
        l->setAlignment(Qt::AlignCenter);
        lay->addWidget(l);
    }
    lay->addWidget(new QLabel(QStringLiteral("USÚARIO"), dialog));
    c.EditNome = new QLineEdit(dialog);
    c.EditNome->setMaxLength(15);
    lay->addWidget(c.EditNome);
    lay->addWidget(new QLabel(QStringLiteral("SENHA"), dialog));
    c.EditSenha = new QLineEdit(dialog);
    c.EditSenha->setEchoMode(QLineEdit::Password);
    lay->addWidget(c.EditSenha);
    auto* botoes = new QHBoxLayout;
    c.BitBtnSair = new QPushButton(QStringLiteral("Sair"), dialog);
    c.BitBtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), dialog);
    // Without auto-default, Enter typed in a field reaches only the AoEnter filters and presses no
    // default button.
    c.BitBtnSair->setAutoDefault(false);
    c.BitBtnConfirmar->setAutoDefault(false);
    botoes->addWidget(c.BitBtnSair);
    botoes->addWidget(c.BitBtnConfirmar);
    lay->addLayout(botoes);
    QWidget::setTabOrder(c.EditNome, c.EditSenha);
    QWidget::setTabOrder(c.EditSenha, c.BitBtnSair);
    QWidget::setTabOrder(c.BitBtnSair, c.BitBtnConfirmar);
    QLineEdit* senha = c.EditSenha;
    QPushButton* confirmar = c.BitBtnConfirmar;
    // The pointers are captured by value; each filter is a child of its widget, which is itself a
    // child of the dialog.
    AoEnter(c.EditNome, [senha] { senha->setFocus(Qt::TabFocusReason); });
    AoEnter(c.EditSenha, [confirmar] { confirmar->click(); });
    EnterClica({c.BitBtnSair, c.BitBtnConfirmar});
    c.EditNome->setFocus();
    return c;
}

void ForcaMaiusculas(QLineEdit* edit)
{
    // textEdited fires only for user edits, so the setText below does not run this slot again. The
    // cursor is restored because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const QString u = t.toUpper();
        if (u == t)
            return;
        const int pos = edit->cursorPosition();
        edit->setText(u);
        edit->setCursorPosition(pos);
    });
}
