#include "foundation/SelecionaAoEntrar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <utility>

namespace Cadastro {

namespace {

const QString kNomeRegraEntrada = QStringLiteral("kestromRegraEntrada");

// Nothing typed yet: the mask's blanks and separators only.
bool SemDigitos(const QLineEdit* e)
{
    for (const QChar c : e->text())
        if (c.isLetterOrNumber())
            return false;
    return true;
}

// The first position of a masked field still blank; -1 when every one is filled.
int PrimeiroVazio(const QLineEdit* e)
{
    const QString mascara = e->inputMask();
    const qsizetype ponto = mascara.lastIndexOf(u';');
    const QChar vazio = ponto >= 0 && ponto + 1 < mascara.size() ? mascara.at(ponto + 1) : QChar(u' ');
    // The mask's separators are never its blank: a position showing the blank is free.
    const QString tela = e->displayText();
    for (qsizetype i = 0; i < tela.size(); ++i)
        if (tela.at(i) == vazio)
            return int(i);
    return -1;
}

// The start of a masked field: its first position when nothing is typed in it yet,
// the whole text selected otherwise, so the keys typed at once fill it from the start.
void InicioDaMascara(QLineEdit* e)
{
    if (SemDigitos(e))
        e->setCursorPosition(0);
    else
        e->selectAll();
}

// A masked field whose cursor stands where no key can go (past its last position, or
// past the first blank) would drop what is typed: the cursor goes to the first blank,
// or the whole text is selected when it is full. True when it moved.
bool CursorSemLugar(QLineEdit* e)
{
    if (e->hasSelectedText())
        return false;
    const int vazio = PrimeiroVazio(e);
    if (vazio >= 0) {
        if (e->cursorPosition() <= vazio)
            return false;
        e->setCursorPosition(vazio);
        return true;
    }
    if (e->cursorPosition() < e->displayText().size())
        return false;
    e->selectAll();
    return true;
}

// The one rule for a field's start, however it is entered (Tab, Enter, a click, a
// click into the field already focused, the window's own focus, the return from a
// message box). A masked field starts at its first position, or with its whole text
// selected; any other field selects a value the window put there (a preset, a
// default, a proposal), so the first key replaces it instead of joining it ("1" +
// "02" read "102"). What the person typed stays as it is when the keyboard enters
// the field again; a click that enters the field selects it too, as these fields
// hold a code, an amount, a date or a letter, replaced whole more often than edited.
// Every event goes on to the edit and the window's own steps.
class RegraEntrada : public QObject {
public:
    // `todos`: the field was marked, and whatever text the window puts there is a
    // preset; otherwise only a value is (a code, an amount, a date, a letter S/N).
    RegraEntrada(QLineEdit* e, bool todos) : QObject(e), e_(e), todos_(todos)
    {
        setObjectName(kNomeRegraEntrada);
        e->installEventFilter(this);
        // A change made while a key of the person's is handled is theirs, also when
        // the window rewrites the text as it is typed; any other is the window's.
        connect(e, &QLineEdit::textEdited, this, [this](const QString& t) { editado_ = t; });
        connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
            digitado_ = teclando_;
            modificado_ = e_->isModified();
            navegou_ = false;
            // The edit's own change, told after any the window made while handling it,
            // ends the key: what the window sets from here on is a preset.
            if (teclando_ && t == editado_)
                teclando_ = false;
            Refeito();
        });
        // Putting back the same text changes no text, but drops the selection.
        connect(e, &QLineEdit::selectionChanged, this, [this] { Refeito(); });
    }

    bool eventFilter(QObject*, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
            if (r == Qt::PopupFocusReason)
                break;
            porClique_ = r == Qt::MouseFocusReason;
            pendente_ = true;
            navegou_ = false;
            if (!porClique_ && !Mascara() && Preset())
                e_->selectAll();
            // Once the entry has settled, again: a window may fill the field right
            // after moving the focus there (the table's waiter, today's date).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!pendente_ || !e_->hasFocus())
                        return;
                    if (Mascara()) {
                        if (!porClique_)
                            InicioDaMascara(e_);
                    } else if ((porClique_ && Valor()) || Preset()) {
                        e_->selectAll();
                    }
                },
                Qt::QueuedConnection);
            break;
        }
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason)
                pendente_ = porClique_ = false;
            break;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(ev);
            const QString t = k->text();
            const bool imprime = !t.isEmpty() && t.at(0).isPrint();
            if (imprime || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->matches(QKeySequence::Paste)
                || k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo))
                Teclando();
            // The cursor moved on purpose (to add to the preset) is left where it is.
            if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Home
                || k->key() == Qt::Key_End)
                navegou_ = true;
            // However the preset got there, the first key replaces it.
            if (imprime && e_->hasFocus() && !Mascara() && Preset() && !navegou_ && !e_->hasSelectedText()
                && e_->cursorPosition() == e_->text().size())
                e_->selectAll();
            if (std::exchange(pendente_, false) && imprime && Mascara())
                InicioDaMascara(e_);
            else if (imprime && Mascara())
                CursorSemLugar(e_);
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(ev)->button() != Qt::LeftButton)
                break;
            // A selection the person dragged stays.
            if (e_->hasSelectedText() && e_->selectedText() != e_->text()) {
            } else if (Mascara()) {
                // The click that brought the focus in, and any click that left the
                // cursor where no key can go, must not lose the keys typed next.
                if (porClique_ || SemDigitos(e_))
                    InicioDaMascara(e_);
                else
                    CursorSemLugar(e_);
            } else if ((porClique_ && Valor()) || Preset()) {
                e_->selectAll();
            }
            pendente_ = porClique_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool Mascara() const { return !e_->inputMask().isEmpty(); }
    // What the field holds is replaced whole rather than edited.
    bool Valor() const
    {
        static const QRegularExpression valor(QStringLiteral(R"(^\s*[-+]?[\d.,/:\s]*\d[\d.,/:\s]*$|^[SN]$)"));
        return todos_ || valor.match(e_->text()).hasMatch();
    }
    // The text is the window's own: whatever the window put there last, even the
    // very text the person had typed before; only keys typed since are theirs.
    bool Preset() const { return !e_->text().isEmpty() && !Digitado() && Valor(); }
    // The person's keys made the text, and the window has not set it since: setText
    // clears the edit's modified flag even when it puts back the same text.
    bool Digitado() const { return digitado_ && (e_->isModified() || !modificado_); }
    // The window refilled the field while it holds the focus (a weight, a value put
    // back, the same text again): the preset is selected, so the next key replaces it.
    void Refeito()
    {
        if (!teclando_ && !navegou_ && e_->hasFocus() && !Mascara() && !e_->hasSelectedText()
            && e_->cursorPosition() == e_->text().size() && Preset())
            e_->selectAll();
    }
    // A key of the person's is being handled, until the edit has told its change (or
    // the events it set going are done, for a key that changed nothing).
    void Teclando()
    {
        editado_.clear();
        if (std::exchange(teclando_, true))
            return;
        QMetaObject::invokeMethod(this, [this] { teclando_ = false; }, Qt::QueuedConnection);
    }

    QLineEdit* e_;
    const bool todos_;
    bool teclando_ = false;
    QString editado_;          // the text the person's key made, as the edit told it
    bool digitado_ = false;    // the text came from the person's keys
    bool modificado_ = false;  // the edit's modified flag as their keys left it
    bool navegou_ = false;     // the person moved the cursor since the text was set
    bool pendente_ = false;  // entered, no key typed yet
    bool porClique_ = false;  // entered by the click still going on
};

// Gives every field a person types into the rule as it first takes the focus, for
// the values it holds: the windows need not mark each preset field.
class EntradaGeral : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() != QEvent::FocusIn)
            return false;
        auto* e = qobject_cast<QLineEdit*>(o);
        // Not the edit inside a list box or a spin box, nor a password.
        if (!e || EntradaMarcada(e) || e->echoMode() != QLineEdit::Normal || !e->parentWidget()
            || e->parentWidget()->inherits("QComboBox") || e->parentWidget()->inherits("QAbstractSpinBox"))
            return false;
        // Installed now, it sees this very focus event after the application's filters.
        new RegraEntrada(e, false);
        return false;
    }
};

}  // namespace

void SelecionaAoEntrar(QLineEdit* e)
{
    if (!EntradaMarcada(e))
        new RegraEntrada(e, true);
}

void InstalaEntradaGeral()
{
    static QPointer<EntradaGeral> filtro;
    if (!filtro && qApp) {
        filtro = new EntradaGeral(qApp);
        qApp->installEventFilter(filtro);
    }
}

bool EntradaMarcada(const QWidget* e)
{
    return e && e->findChild<QObject*>(kNomeRegraEntrada, Qt::FindDirectChildrenOnly);
}

}  // namespace Cadastro
