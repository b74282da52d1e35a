#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QImage>
#include <QString>

// The small routines that windows of every subsystem call: SQL literals, rights
// bits, text cleaning, the fixed-width lines of receipts and tickets, and a few
// conversions. Number and date texts follow the fixed pt-BR rules of PtBr.h; the
// routines that convert throw PtBr::ConversionError where the text is no number
// or no date, the "Eh" tests answer "N" instead.

// Yes/No question, Yes by default: "S" for Yes, "N" otherwise.
QString Confirma(const QString& text);

// Three decimals with "." and no thousands separator, unquoted: 12.5 -> "12.500".
QString ValorSql(double value);
QString ValorSql(const Decimal& value);
// A date text ("25/12/21") as the quoted literal '12/25/2021'.
QString DataSql(const QString& text);
// As DataSql with a two-digit year: '12/25/21'.
QString DataSqlCurta(const QString& text);

// "S" when the bit (a power of two from 1 to 8192) is set in the rights or option word.
QString TemAcesso(int word, int bit);

// Apostrophes become "." and the accented letters of the Latin-1 set lose their accent.
QString TiraAcento(const QString& text);
// Apostrophes and "." become ","; "Ç", "%" and "$" become "C".
QString TrocaSinais(const QString& text);

// True when a top-level window of that class (or derived from it) exists.
bool FormAberto(const char* className);
template <class Form>
bool FormAberto()
{
    return FormAberto(Form::staticMetaObject.className());
}

// Receipt lines: "Total ....  30,00" in 36 columns.
QString LinhaValor(const QString& name, const QString& value);
// Item line of 36 columns: name, quantity, unit price in 7 and total in 8.
QString LinhaItem(const QString& name, const QString& quantity, const QString& unit,
                  const QString& total);
// As LinhaItem without the unit price (which is not even read).
QString LinhaItemTotal(const QString& name, const QString& quantity, const QString& unit,
                       const QString& total);
// Line of the analytic day report; the quantity 4321 marks an added line ("ADIC ").
QString LinhaCozinha(const QString& name, const QString& quantity, const QString& unit,
                     const QString& total);
// "name  2x5,00=10,00" in 38 columns.
QString LinhaQtdValor(const QString& name, const QString& quantity, const QString& price,
                      const QString& total);

// The value formatted with the picture, with up to 19 blanks in front to make the
// width; a longer result is never cut.
QString AlinhaDireita(const QString& picture, int width, double value);
QString AlinhaDireita(const QString& picture, int width, const Decimal& value);
// The text filled with blanks (150 at most) or cut to the width.
QString CompletaEspacos(const QString& text, int width);
// The two above written at the end of `linha`: a report of a year of lines
// makes no text of its own for each figure.
void AcrescentaDireita(QString& linha, QStringView picture, int width, const Decimal& value);
void AcrescentaEspacos(QString& linha, QStringView text, int width);
// The text repeated; empty for a count of 0 or less.
QString Replica(const QString& text, int count);

// "S" when the text reads as a date ("dd/mm/yy"), else "N".
QString EhData(const QString& text);
// "S" when the text reads as a number with the decimal comma, else "N".
QString EhNumero(const QString& text);
// Day for 1, month for 2, four-digit year for 3, -1 for any other part.
int ParteData(int part, const QDate& date);
// "hh:mm" as minutes since midnight; 0 when either half is no whole number.
int HoraEmMinutos(const QString& text);
// "Aberta a 2 horas e 5 minutos".
QString TempoAberta(int minutes);

// The picture stretched to width x height; the caller saves it in the format it wants.
QImage RedimensionaImagem(const QImage& picture, int width, int height);
