#include "foundation/RecusaDoCampo.h"

#include "platform/Dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace Cadastro {

namespace {

const QString kNomeRecusa = QStringLiteral("kestromRecusaDoCampo");

class Recusa : public QObject {
public:
    Recusa(QLineEdit* e, RegraDoCampo regra) : QObject(e), e_(e), regra_(std::move(regra))
    {
        setObjectName(kNomeRecusa);
        e->installEventFilter(this);
    }

    QString Texto() const { return regra_(e_); }

    // Shows the refusal and puts the focus back; true when the text was refused.
    bool Mostra(Qt::FocusReason volta = Qt::OtherFocusReason)
    {
        const QString r = Texto();
        if (r.isEmpty())
            return false;
        recusando_ = true;
        Dialogs::Notice(r);
        e_->setFocus(volta);
        e_->selectAll();
        recusando_ = false;
        // Refused as the focus was leaving, the edit drops its selection once that
        // move ends: selected again, so the next key replaces the refused text.
        QMetaObject::invokeMethod(
            this,
            [this, texto = e_->text()] {
                if (e_->hasFocus() && !e_->hasSelectedText() && e_->text() == texto)
                    e_->selectAll();
            },
            Qt::QueuedConnection);
        return true;
    }

    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (recusando_)
            return false;
        if (ev->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(ev)->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter)
                return false;
            return Mostra();
        }
        if (ev->type() != QEvent::FocusOut)
            return false;
        // Only a move to another control of the window: not a message box taking the
        // activation, nor a popup, nor the window closing.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || !e_->window()->isVisible())
            return false;
        // The control the focus was moving to never took it: coming back as the
        // window's own focus keeps its exit step from running for nothing.
        Mostra(Qt::ActiveWindowFocusReason);
        return false;
    }

private:
    QLineEdit* e_;
    RegraDoCampo regra_;
    bool recusando_ = false;
};

Recusa* RecusaDe(const QLineEdit* e)
{
    return e ? e->findChild<Recusa*>(kNomeRecusa, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void InstalaRecusa(QLineEdit* e, RegraDoCampo regra)
{
    delete RecusaDe(e);
    new Recusa(e, std::move(regra));
}

QString RecusaCampo(const QLineEdit* e)
{
    const Recusa* r = RecusaDe(e);
    return r ? r->Texto() : QString();
}

bool RecusaPelaRegra(QLineEdit* e)
{
    Recusa* r = RecusaDe(e);
    if (!r)
        return false;
    r->Mostra();
    return true;
}

}  // namespace Cadastro
