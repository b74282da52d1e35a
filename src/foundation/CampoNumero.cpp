/*
 * Marks line edits as typed number fields and reads them back. Each marked edit gets its caption
 * as a dynamic property, its range in a hidden child FaixaNumero, select-on-entry and a refusal
 * hook that rereads the text through ValoresDigitados::LeNumero. FaixaDe picks the default range
 * for each kind. ValorCampo and LeCampo read the text the same way, falling back to kPositivo for
 * an edit that holds no range.
 */
#include "foundation/CampoNumero.h"

#include "foundation/SelecionaAoEntrar.h"
#include "platform/Dialogs.h"

#include <QLineEdit>

namespace Cadastro {

void PontoVirgula(QLineEdit* e)
{
    // The "." stays as typed: the money reader takes "8.50" and "1.234,56" alike,
    // and turning it into "," made a typed thousands point ("1,234,56") unreadable.
    e->setInputMethodHints(e->inputMethodHints() | Qt::ImhFormattedNumbersOnly);
}

namespace {

// Property whose presence marks the edit (CampoMarcado) and whose value is the caption named in
// refusals.
const char* const kLegendaCampo = "kestromLegendaCampo";
// Object name by which FaixaDoCampo finds the range holder among the edit's children.
const QString kNomeFaixa = QStringLiteral("kestromFaixaNumero");

// The range each marked edit was given, kept beside it.
class FaixaNumero : public QObject {
public:
    // Parented to the edit, so it is deleted along with it.
    FaixaNumero(QLineEdit* e, ValoresDigitados::Faixa faixa) : QObject(e), faixa_(faixa) { setObjectName(kNomeFaixa); }
    const ValoresDigitados::Faixa& faixa() const { return faixa_; }

private:
    ValoresDigitados::Faixa faixa_;
};

const FaixaNumero* FaixaDoCampo(const QWidget* e)
{
    // Direct children only, so a range held by a nested widget is never taken for this edit's.
    return e ? e->findChild<FaixaNumero*>(kNomeFaixa, Qt::FindDirectChildrenOnly) : nullptr;
}

// The number rule's refusal of a marked edit's text; empty when it reads, or the
// field is empty.
QString RecusaNumero(const QLineEdit* e)
{
    const FaixaNumero* f = FaixaDoCampo(e);
    // An unmarked edit or blank text gives no refusal; the window decides what emptiness means.
    if (!f || e->text().trimmed().isEmpty())
        return {};
    Decimal v;
    return ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, f->faixa());
}

}  // namespace

const ValoresDigitados::Faixa& FaixaDe(TipoNumero tipo)
{
    switch (tipo) {
    case TipoNumero::Percentual:
        return ValoresDigitados::kPercentual;
    case TipoNumero::Quantidade:
        return ValoresDigitados::kQuantidade;
    case TipoNumero::Codigo:
        return ValoresDigitados::kCodigo;
    case TipoNumero::Dinheiro:
        break;
    }
    // Dinheiro, and any value outside the enum, gets the money range.
    return ValoresDigitados::kDinheiro;
}

void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo) { CampoNumero(e, legenda, tipo, FaixaDe(tipo)); }

void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo, const ValoresDigitados::Faixa& faixa)
{
    e->setProperty(kLegendaCampo, legenda);
    if (tipo == TipoNumero::Dinheiro || tipo == TipoNumero::Percentual)
        PontoVirgula(e);
    // Marking an edit again replaces its range instead of leaving two holders for findChild to
    // choose between.
    delete FaixaDoCampo(e);
    new FaixaNumero(e, faixa);
    InstalaRecusa(e, RecusaNumero);
    // Its preset ("0", "0,00", a proposal) is replaced by the first key typed.
    SelecionaAoEntrar(e);
}

bool CampoMarcado(const QWidget* e) { return e && e->property(kLegendaCampo).isValid(); }

QString LegendaCampo(const QWidget* e) { return e ? e->property(kLegendaCampo).toString() : QString(); }

std::optional<ValoresDigitados::Faixa> FaixaCampo(const QWidget* e)
{
    const FaixaNumero* f = FaixaDoCampo(e);
    return f ? std::optional(f->faixa()) : std::nullopt;
}

std::optional<Decimal> ValorCampo(const QLineEdit* e, const Decimal& vazio)
{
    if (e->text().trimmed().isEmpty())
        return vazio;
    const FaixaNumero* f = FaixaDoCampo(e);
    Decimal v;
    // A non-empty answer from LeNumero is a refusal; here it gives nullopt with no message shown.
    if (!ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, f ? f->faixa() : ValoresDigitados::kPositivo)
             .isEmpty())
        return std::nullopt;
    return v;
}

std::optional<Decimal> LeCampo(QLineEdit* e, std::optional<Decimal> vazio)
{
    const FaixaNumero* f = FaixaDoCampo(e);
    const ValoresDigitados::Faixa faixa = f ? f->faixa() : ValoresDigitados::kPositivo;
    // With vazio set to nullopt, blank text goes on to LeNumero and is refused as no number.
    if (e->text().trimmed().isEmpty() && vazio)
        return vazio;
    Decimal v;
    const QString r = ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, faixa);
    if (r.isEmpty())
        return v;
    // On a refusal the text is also selected, so the next key typed replaces it.
    Dialogs::Notice(r);
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    return std::nullopt;
}

}  // namespace Cadastro
