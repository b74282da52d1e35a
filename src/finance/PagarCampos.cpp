/*
 * Builds the masked "dd/mm/yy" date fields, reads their dates and tells an untouched one from a
 * filled one. It also runs the supplier search and confirms the chosen code against FORNECEDOR.
 * The search leaves its choice in the shared CodigoEscolhido, which is read only after its window
 * is gone.
 */
#include "finance/PagarCampos.h"

#include "foundation/Cadastro.h"
#include "foundation/FormBuscaForne.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Modal.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace PagarCampos {

namespace {

class LimpaNoBranco : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // A space is swallowed and the whole field emptied, so one key blanks a masked date rather
        // than typing into it.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
            static_cast<QLineEdit*>(obj)->clear();
            return true;
        }
        return false;
    }
};

}  // namespace

QLineEdit* CampoData(QWidget* parent, bool brancoLimpa)
{
    auto* e = new QLineEdit(parent);
    Cadastro::CampoMascara(e, QStringLiteral("99/99/00;_"));
    e->setMaximumWidth(90);
    if (brancoLimpa)
        e->installEventFilter(new LimpaNoBranco(e));
    return e;
}

std::optional<QDate> Data(const QLineEdit* campo) { return PtBr::ParseDate(campo->text()); }

bool Vazio(const QLineEdit* campo)
{
    QString t = campo->text();
    // The mask keeps its separators in the text, so an untouched field reads as slashes and
    // blanks; removing them leaves only what was typed.
    t.remove(u'/');
    return t.trimmed().isEmpty();
}

QString BuscaFornecedor(QWidget* parent)
{
    {
        // The inner block destroys the search window before the lookup runs.
        TFormBuscaForne busca(parent);
        Modal::Run(busca);
    }
    try {
        // A code that does not read becomes 0. A code with no supplier row gives a null value, and
        // so an empty answer.
        const QVariant codigo = Logon->Valor(QStringLiteral("select first 1 CODIGO from FORNECEDOR where CODIGO = ?"),
                                             {Cadastro::CodigoDe(CodigoEscolhido).value_or(0)});
        return codigo.isNull() ? QString() : codigo.toString();
    } catch (const SqlError&) {
        return {};
    }
}

}  // namespace PagarCampos
