#include "foundation/Maiusculas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace Cadastro {

namespace {

class MudaCaixa : public QObject {
public:
    MudaCaixa(QLineEdit* e, bool maiusculas) : QObject(e), maiusculas_(maiusculas) { e->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString texto = maiusculas_ ? k->text().toUpper() : k->text().toLower();
        if (texto == k->text())
            return false;
        QKeyEvent outra(QEvent::KeyPress, k->key(), k->modifiers(), texto, k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(o, &outra);
        return true;
    }

private:
    bool maiusculas_;
};

}  // namespace

// Typed letters come in the field's case; what the field is loaded with shows as
// stored, so a record opened untouched is not rewritten in another case.
void Maiusculas(QLineEdit* e) { new MudaCaixa(e, true); }
void Minusculas(QLineEdit* e) { new MudaCaixa(e, false); }

}  // namespace Cadastro
