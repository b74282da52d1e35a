#include "closing/ConsumacaoMinima.h"

#include "foundation/Config.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"

QString TextoConsumacao()
{
    const QString linha = LeConfig(kArquivoConsumacao, 0);
    return Decimal::Parse(linha) ? linha : QStringLiteral("0");
}

Decimal ConsumacaoMinima() { return Decimal::Parse(LeConfig(kArquivoConsumacao, 0)).value_or(Decimal{}); }

QString GravaConsumacao(const QString& digitado)
{
    // A typed word used to be stored as 0 and quietly stopped charging the
    // minimum; it is refused now. An empty field is still "no minimum".
    const QString valor = digitado.trimmed().isEmpty() ? QStringLiteral("0") : digitado.trimmed();
    Decimal minimo;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Valor"), valor, &minimo, ValoresDigitados::kDinheiro); !r.isEmpty())
        return r;
    QString erro;
    // Settings files hold the decimal comma, whichever mark was typed ("12.5" is 12,5).
    if (!GravaConfig(kArquivoConsumacao, {minimo.FormatTrim()}, &erro))
        Dialogs::Error(erro);
    return {};
}
