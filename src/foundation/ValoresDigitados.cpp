/*
 * Turns a field's typed text into a checked amount or a bounded text. LeNumero reads the number
 * and counts its typed decimals, then hands the value to ConfereFaixa. ConfereFaixa runs its
 * checks in a fixed order, so the first broken rule is the one reported. Texts lose their control
 * codes through the printers' rule and are cut by code points at grapheme boundaries. Every
 * refusal names the field and carries two blanks on each side.
 */
#include "foundation/ValoresDigitados.h"

#include "foundation/PontoDecimal.h"
#include "foundation/PtBr.h"
#include "platform/PrintDevices.h"

#include <QTextBoundaryFinder>

namespace ValoresDigitados {

QString TextoLongo(const QString& legenda, int tamanho)
{
    // "1 caractere" but "14 caracteres".
    return QStringLiteral("  O campo \"%1\" aceita no máximo %2 %3  ")
        .arg(legenda)
        .arg(tamanho)
        .arg(tamanho == 1 ? QStringLiteral("caractere") : QStringLiteral("caracteres"));
}

namespace {

QString RecusaCasas(const QString& legenda, int casas)
{
    // Zero decimals gets its own wording instead of "no máximo 0 casas decimais".
    return casas == 0 ? QStringLiteral("  O campo \"%1\" aceita somente números inteiros  ").arg(legenda)
                      : QStringLiteral("  O campo \"%1\" aceita no máximo %2 casas decimais  ").arg(legenda).arg(casas);
}

}  // namespace

QString LeNumero(const QString& legenda, const QString& texto, Decimal* valor, const Faixa& faixa)
{
    // Counts every typed decimal, even past the three kept: "1,2345" reads 4 casas and is refused
    // where 3 are allowed.
    int casas = 0;
    const std::optional<Decimal> v =
        faixa.milesimos ? PontoDecimal::LeMilesimos(texto, &casas) : Decimal::Parse(texto, &casas);
    // Blank text gets its own message; any other unreadable text is echoed back without its
    // control codes.
    if (!v && texto.trimmed().isEmpty())
        return QStringLiteral("  O campo \"%1\" precisa ser um número  ").arg(legenda);
    if (!v)
        return QStringLiteral("  O campo \"%1\" precisa ser um número: %2  ").arg(legenda, SemControles(texto).trimmed());
    // Decimals the field does not keep are refused, never cut.
    if (casas > faixa.casas)
        return RecusaCasas(legenda, faixa.casas);
    // *valor is written only when every check passes.
    if (QString r = ConfereFaixa(legenda, *v, faixa); !r.isEmpty())
        return r;
    *valor = *v;
    return {};
}

QString ConfereFaixa(const QString& legenda, const Decimal& valor, const Faixa& faixa)
{
    // Checked in this order: sign, zero, decimals, upper bound, lower bound.
    if (!faixa.negativo && valor < Decimal())
        return QStringLiteral("  O campo \"%1\" não aceita valor negativo  ").arg(legenda);
    if (!faixa.zero && valor.IsZero())
        return QStringLiteral("  O campo \"%1\" precisa ser maior que zero  ").arg(legenda);
    // Decimal already holds thousandths, so only a range of fewer than 3 decimals needs this: with
    // 2, 1,234 rounds to 1,230, differs, and is refused.
    if (faixa.casas < 3 && valor.Rounded(faixa.casas) != valor)
        return RecusaCasas(legenda, faixa.casas);
    // Money shows its cents; quantities and codes as written.
    const auto mostra = [&faixa](const Decimal& d) {
        return PtBr::FormatFloat(faixa.casas == 2 ? u"#,##0.00" : u"#,##0.###", d);
    };
    if (faixa.maximo && valor > *faixa.maximo)
        return QStringLiteral("  O campo \"%1\" aceita no máximo %2  ").arg(legenda, mostra(*faixa.maximo));
    // With `negativo` the maximum mirrors as the minimum: kSaldo refuses -10000 as it refuses
    // 10000.
    if (faixa.maximo && faixa.negativo && valor < -*faixa.maximo)
        return QStringLiteral("  O campo \"%1\" aceita no mínimo %2  ").arg(legenda, mostra(-*faixa.maximo));
    return {};
}

// A typed text follows the printers' rule: what could not be printed is not stored.
QString SemControles(const QString& texto) { return PrintDevices::PrintableText(texto); }

// A character outside the BMP, stored as a surrogate pair, counts once here.
int Caracteres(const QString& texto) { return int(texto.toUcs4().size()); }

QString Corta(const QString& texto, int n)
{
    // A text already within n comes back untouched, without walking its graphemes.
    if (Caracteres(texto) <= n)
        return texto;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, texto);
    qsizetype fim = 0;
    int contados = 0;
    // toNextBoundary answers -1 after the last boundary, which ends the loop; fim stays at the
    // last boundary whose cluster still fit. With n = 3, "ab" followed by a two-code-point flag
    // reaches 4 at the flag, so the answer is "ab".
    for (qsizetype p = f.toNextBoundary(); p > 0; p = f.toNextBoundary()) {
        contados += Caracteres(texto.mid(fim, p - fim));
        if (contados > n)
            break;
        fim = p;
    }
    return texto.left(fim);
}

std::optional<Decimal> NumeroCampo(const QString& texto, QString* erro)
{
    // A text Decimal::Parse reads never reaches the locale reader; *erro is written only when both
    // readers fail.
    if (const std::optional<Decimal> d = Decimal::Parse(texto))
        return d;
    try {
        // The locale's double goes through FromDouble, which rounds it to thousandths.
        return Decimal::FromDouble(PtBr::ToNumber(texto));
    } catch (const PtBr::ConversionError& e) {
        *erro = e.Message();
        return std::nullopt;
    }
}

}  // namespace ValoresDigitados
