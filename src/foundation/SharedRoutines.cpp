/*
 * Small helpers that many windows share. They give S/N answers, SQL literals for numbers and
 * dates, and rights-word tests. They also strip accents and signs and build the fixed-width text
 * lines of receipts and kitchen tickets. The line builders share the same padding. CompletaEspacos
 * and AcrescentaEspacos pad or cut a name to an exact width. AlinhaDireita and AcrescentaDireita
 * put at most 19 blanks in front of a formatted number. The name's width is the line's width minus
 * its right-hand part, then come two blanks and that part.
 */
#include "foundation/SharedRoutines.h"

#include "foundation/PtBr.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kSim = QStringLiteral("S");
const QString kNao = QStringLiteral("N");
const QString kTwoBlanks = QStringLiteral("  ");

QString SimNao(bool yes) { return yes ? kSim : kNao; }

// Quantities print whole or with decimals by the picture their line uses.
QString QuantityText(const QString& quantity, QStringView fractional, QStringView whole)
{
    const double q = PtBr::ToNumber(quantity.trimmed());
    // A quantity of 2 takes the whole picture and prints without decimals, while 1.5 takes the
    // fractional one.
    return PtBr::FormatFloat(q != std::trunc(q) ? fractional : whole, q);
}

// Blanks in front up to the width, never more than 19; the text itself is never cut.
QString PadLeft(const QString& text, int width)
{
    // Width 10 and a 4-character text give 6 blanks. A 12-character text gets none and is kept
    // whole. Width 30 and a 2-character text still get only 19.
    return QString(std::clamp(width - int(text.size()), 0, 19), u' ') + text;
}

// The name of the kitchen and quantity lines: at most 30 characters, then blanks.
QString ShortName(const QString& name) { return name.trimmed().left(30) + QString(21, u' '); }

// The decomposition the rights words were always tested with. It equals a bit test
// below 16384 and drifts above it (the second 256 step, a single 8192 step).
bool StepWalkGrants(int word, int bit)
{
    static constexpr int kSteps[] = {8192, 4096, 2048, 1024, 512, 256, 128, 256,
                                     64,   32,   16,   8,    4,   2};
    bool granted = false;
    int rest = word;
    for (int step : kSteps) {
        if (rest >= step) {
            rest -= step;
            // A step counts only when what is left of the word covers it. For word 300 and bit 32,
            // step 256 leaves 44, then step 32 is taken and grants the bit.
            granted = granted || step == bit;
        }
    }
    // Bit 1 is granted only when exactly 1 is left after every step.
    return granted || (rest == 1 && bit == 1);
}

// A whole number as the two-character halves of "hh:mm" may hold one: leading
// blanks, a sign, digits.
std::optional<int> WholeNumber(QStringView text)
{
    qsizetype i = 0;
    // Leading blanks are skipped, so " 9" reads as 9. A sign with no digits after it, or any other
    // character, gives no number.
    while (i < text.size() && text[i] == u' ')
        ++i;
    QStringView rest = text.mid(i);
    if (rest.startsWith(u'+') || rest.startsWith(u'-'))
        rest = rest.mid(1);
    if (rest.isEmpty())
        return std::nullopt;
    for (QChar c : rest)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.mid(i).toInt();
}

}  // namespace

QString Confirma(const QString& text)
{
    return SimNao(Dialogs::Ask(text, QStringLiteral("Confirmação"), true));
}

QString ValorSql(double value)
{
    QString s = PtBr::FormatFloat(u"0.000", value);
    // Whatever separator the picture writes before the three decimals becomes a dot. If it writes
    // "12,500", the answer is "12.500".
    return s.left(s.size() - 4) + u'.' + s.right(3);
}

QString ValorSql(const Decimal& value) { return value.ToSql(); }

QString DataSql(const QString& text)
{
    // A quoted month-first literal. A text that PtBr::ToDate cannot read gives whatever its
    // invalid date prints as.
    return u'\'' + PtBr::ToDate(text).toString(QStringLiteral("MM/dd/yyyy")) + u'\'';
}

QString DataSqlCurta(const QString& text)
{
    return u'\'' + PtBr::ToDate(text).toString(QStringLiteral("MM/dd/yy")) + u'\'';
}

QString TemAcesso(int word, int bit)
{
    // Only a single bit from 1 to 8192 can be granted. A negative word, a bit of 0, a value such
    // as 3, or a bit the word lacks all answer "N".
    const bool powerOfTwo = bit >= 1 && bit <= 8192 && (bit & (bit - 1)) == 0;
    if (word < 0 || !powerOfTwo || (word & bit) == 0)
        return kNao;
    // No rights box forms a word this large; keep the old walk's refusals there
    // but never grant a bit the word does not have.
    if (word >= 16384)
        return SimNao(StepWalkGrants(word, bit));
    return kSim;
}

QString TiraAcento(const QString& text)
{
    // Both strings hold 51 characters, so each accented letter maps to the plain one at the same
    // position. An apostrophe becomes a dot.
    static const QString kFrom =
        QStringLiteral("àáâãäåçèéêëìíîïñòóôõöùüúÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÜÚÇç");
    static const QString kTo =
        QStringLiteral("aaaaaaceeeeiiiinooooouuuyAAAAAACEEEEIIIINOOOOOUUUCc");
    QString r = text;
    for (QChar& c : r) {
        if (c == u'\'') {
            c = u'.';
        } else if (const qsizetype at = kFrom.indexOf(c); at >= 0) {
            c = kTo[at];
        }
    }
    return r;
}

QString TrocaSinais(const QString& text)
{
    QString r = text;
    for (QChar& c : r) {
        // Only the upper-case Ç is replaced. For example, "R$ 5.00" becomes "RC 5,00".
        if (c == u'\'' || c == u'.')
            c = u',';
        else if (c == u'Ç' || c == u'%' || c == u'$')
            c = u'C';
    }
    return r;
}

bool FormAberto(const char* className)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // inherits goes by the class name through the meta-object, so a subclass counts too. Hidden
    // top-level windows are in the list as well.
    return std::any_of(windows.cbegin(), windows.cend(),
                       [className](const QWidget* w) { return w->inherits(className); });
}

QString LinhaValor(const QString& name, const QString& value)
{
    const QString v = value.trimmed();
    // A 5-character value leaves 29 places for the name, which is cut or padded to that width, so
    // the line is 36 wide. A value longer than 34 leaves no name at all.
    return CompletaEspacos(name.trimmed(), 34 - v.size()) + kTwoBlanks + v;
}

QString LinhaItem(const QString& name, const QString& quantity, const QString& unit,
                  const QString& total)
{
    // The unit price is right-aligned in 7 places and the total in 8, after the quantity. With a
    // one-character quantity the right part is 16 long and the name gets 18.
    const QString right = QuantityText(quantity, u"0.###", u"0")
                          + AlinhaDireita(QStringLiteral("0.00"), 7, PtBr::ToNumber(unit))
                          + AlinhaDireita(QStringLiteral("0.00"), 8, PtBr::ToNumber(total));
    return CompletaEspacos(name.trimmed(), 34 - right.size()) + kTwoBlanks + right;
}

QString LinhaItemTotal(const QString& name, const QString& quantity, const QString&,
                       const QString& total)
{
    const QString right = QuantityText(quantity, u"0.###", u"0")
                          + AlinhaDireita(QStringLiteral("0.00"), 8, PtBr::ToNumber(total));
    return CompletaEspacos(name.trimmed(), 34 - right.size()) + kTwoBlanks + right;
}

QString LinhaCozinha(const QString& name, const QString& quantity, const QString& unit,
                     const QString& total)
{
    // A whole quantity prints with five digits: 2 prints as "00002".
    const QString q = QuantityText(quantity, u"0.000", u"00000");
    const QString u = unit.trimmed();
    const QString amounts = u + kTwoBlanks + total.trimmed();
    // The name is cut for the total even where an added line leaves it out.
    const QString namePart = CompletaEspacos(ShortName(name), 30 - amounts.size());
    // An added line prints the word, the cut name and the unit only, with no quantity or total.
    if (q == QLatin1String("04321"))
        return QStringLiteral("ADIC  ") + namePart + kTwoBlanks + u;
    return q + u' ' + namePart + kTwoBlanks + amounts;
}

QString LinhaQtdValor(const QString& name, const QString& quantity, const QString& price,
                      const QString& total)
{
    const QString right = QuantityText(quantity, u"0.#", u"0") + u'x' + price.trimmed() + u'='
                          + total.trimmed();
    // The same shape on a 36-wide name field: the name is at most 30 characters, followed by
    // quantity x price = total.
    return CompletaEspacos(ShortName(name), 36 - right.size()) + kTwoBlanks + right;
}

QString AlinhaDireita(const QString& picture, int width, double value)
{
    return PadLeft(PtBr::FormatFloat(picture, value), width);
}

QString AlinhaDireita(const QString& picture, int width, const Decimal& value)
{
    QString r;
    AcrescentaDireita(r, picture, width, value);
    return r;
}

void AcrescentaDireita(QString& linha, QStringView picture, int width, const Decimal& value)
{
    // When the picture can be applied to the exact thousandths, the blanks are added in place with
    // the same 19 limit. Otherwise it falls back to formatting the value as a double.
    if (const PtBr::FiguraEmTexto t(picture, value.Milli()); t.Valida()) {
        linha.resize(linha.size() + std::clamp(width - int(t.Texto().size()), 0, 19), u' ');
        linha.append(t.Texto());
        return;
    }
    linha.append(PadLeft(PtBr::FormatFloat(picture, value), width));
}

QString CompletaEspacos(const QString& text, int width)
{
    // An exact width returns the text as it is, without building a new string.
    if (width == text.size())
        return text;
    QString r;
    AcrescentaEspacos(r, text, width);
    return r;
}

void AcrescentaEspacos(QString& linha, QStringView text, int width)
{
    // At most 150 blanks are added, as the text's own blank tail always had.
    const qsizetype n = std::min<qsizetype>(std::max(width, 0), text.size() + 150);
    const QStringView corte = text.left(n);
    linha.append(corte);
    linha.resize(linha.size() + n - corte.size(), u' ');
}

// A count of zero or less gives an empty string.
QString Replica(const QString& text, int count) { return count > 0 ? text.repeated(count) : QString(); }

QString EhData(const QString& text) { return SimNao(PtBr::ParseDate(text).has_value()); }

QString EhNumero(const QString& text) { return SimNao(PtBr::ParseNumber(text).has_value()); }

int ParteData(int part, const QDate& date)
{
    switch (part) {
    case 1:
        return date.day();
    case 2:
        return date.month();
    case 3:
        return date.year();
    default:
        return -1;
    }
}

int HoraEmMinutos(const QString& text)
{
    const auto hours = WholeNumber(QStringView(text).left(2));
    // Hours come from the first two characters and minutes from the two after the colon's place. "
    // 9:05" gives 9 × 60 + 5 = 545. Any unreadable half makes the whole answer 0.
    const auto minutes = WholeNumber(QStringView(text).mid(3, 2));
    if (!hours || !minutes)
        return 0;
    return *hours * 60 + *minutes;
}

QString TempoAberta(int minutes)
{
    // Whole hours are taken only while more than 60 minutes remain: 60 stays "0 horas e 60".
    const int hours = minutes > 60 ? (minutes - 1) / 60 : 0;
    return QStringLiteral("Aberta a %1 horas e %2 minutos").arg(hours).arg(minutes - hours * 60);
}

QImage RedimensionaImagem(const QImage& picture, int width, int height)
{
    // A null image or a non-positive size gives a null image. Otherwise the image is stretched to
    // the exact size without keeping its proportions.
    if (picture.isNull() || width <= 0 || height <= 0)
        return QImage();
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
