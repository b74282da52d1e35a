#include "foundation/CampoNumero.h"

#include "foundation/CampoData.h"
#include "foundation/CampoSimNao.h"
#include "foundation/SelecionaAoEntrar.h"
#include "platform/Dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace Cadastro {

void PontoVirgula(QLineEdit* e)
{
    // The "." stays as typed: the money reader takes "8.50" and "1.234,56" alike,
    // and turning it into "," made a typed thousands point ("1,234,56") unreadable.
    e->setInputMethodHints(e->inputMethodHints() | Qt::ImhFormattedNumbersOnly);
}

namespace {

const char* const kLegendaCampo = "kestromLegendaCampo";

// The range each marked edit was given, kept beside it.
class RegraNumero : public QObject {
public:
    RegraNumero(QLineEdit* e, ValoresDigitados::Faixa faixa) : QObject(e), e_(e), faixa_(faixa)
    {
        setObjectName(QStringLiteral("kestromRegraNumero"));
        e->installEventFilter(this);
    }
    const ValoresDigitados::Faixa& faixa() const { return faixa_; }

    // Shows the refusal and puts the focus back; true when the text was refused.
    bool Recusa(Qt::FocusReason volta = Qt::OtherFocusReason)
    {
        const QString r = RecusaCampo(e_);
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
            return Recusa();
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
        Recusa(Qt::ActiveWindowFocusReason);
        return false;
    }

private:
    QLineEdit* e_;
    ValoresDigitados::Faixa faixa_;
    bool recusando_ = false;
};

RegraNumero* RegraDe(const QLineEdit* e)
{
    return e ? e->findChild<RegraNumero*>(QStringLiteral("kestromRegraNumero"), Qt::FindDirectChildrenOnly) : nullptr;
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
    return ValoresDigitados::kDinheiro;
}

void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo) { CampoNumero(e, legenda, tipo, FaixaDe(tipo)); }

void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo, const ValoresDigitados::Faixa& faixa)
{
    e->setProperty(kLegendaCampo, legenda);
    if (tipo == TipoNumero::Dinheiro || tipo == TipoNumero::Percentual)
        PontoVirgula(e);
    if (RegraNumero* antiga = RegraDe(e))
        delete antiga;
    new RegraNumero(e, faixa);
    // Its preset ("0", "0,00", a proposal) is replaced by the first key typed.
    SelecionaAoEntrar(e);
}

bool CampoMarcado(const QWidget* e) { return e && e->property(kLegendaCampo).isValid(); }

QString LegendaCampo(const QWidget* e) { return e ? e->property(kLegendaCampo).toString() : QString(); }

std::optional<ValoresDigitados::Faixa> FaixaCampo(const QWidget* e)
{
    const RegraNumero* regra = RegraDe(qobject_cast<const QLineEdit*>(e));
    return regra ? std::optional(regra->faixa()) : std::nullopt;
}

QString RecusaCampo(const QLineEdit* e)
{
    if (SimNaoMarcado(e))
        return RecusaSimNao(e);
    if (DataMarcada(e))
        return RecusaData(e);
    const RegraNumero* regra = RegraDe(e);
    if (!regra || e->text().trimmed().isEmpty())
        return {};
    Decimal v;
    return ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, regra->faixa());
}

std::optional<Decimal> ValorCampo(const QLineEdit* e, const Decimal& vazio)
{
    if (e->text().trimmed().isEmpty())
        return vazio;
    const RegraNumero* regra = RegraDe(e);
    Decimal v;
    if (!ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, regra ? regra->faixa() : ValoresDigitados::kPositivo)
             .isEmpty())
        return std::nullopt;
    return v;
}

std::optional<Decimal> LeCampo(QLineEdit* e, std::optional<Decimal> vazio)
{
    RegraNumero* regra = RegraDe(e);
    const ValoresDigitados::Faixa faixa = regra ? regra->faixa() : ValoresDigitados::kPositivo;
    if (e->text().trimmed().isEmpty() && vazio)
        return vazio;
    Decimal v;
    const QString r = ValoresDigitados::LeNumero(LegendaCampo(e), e->text(), &v, faixa);
    if (r.isEmpty())
        return v;
    Dialogs::Notice(r);
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    return std::nullopt;
}

void InstalaRecusa(QLineEdit* e)
{
    if (!RegraDe(e))
        new RegraNumero(e, ValoresDigitados::kPositivo);
}

bool RecusaPelaRegra(QLineEdit* e)
{
    RegraNumero* regra = RegraDe(e);
    if (!regra)
        return false;
    regra->Recusa();
    return true;
}

}  // namespace Cadastro
