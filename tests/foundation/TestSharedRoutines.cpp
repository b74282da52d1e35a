/*
 * Checks the shared helpers that turn values into text for SQL, receipts and screens. They cover
 * decimal and date literals, rights-word checks, accent and sign replacement, fixed-width receipt
 * lines, right-aligned pictures, number and time parsing, confirmations, open-window lookup and
 * image resizing. Most tests are data-driven, one QTest row per case, with the expected text
 * written out so widths and rounding can be read from it. Values given as double are checked again
 * through Decimal::FromDouble or Decimal::FromMilli, so both paths must give the same text.
 * TemAcesso is checked against StepByStepTemAcesso, a plain walk over the rights word, on every
 * word below 16384 and on a sample above it.
 */
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <limits>

namespace {

// A run of n blanks, used to spell out the padding in expected lines.
QString B(int n) { return QString(n, u' '); }

// The rights-word walk written out step by step, as the oracle for TemAcesso.
QString StepByStepTemAcesso(int word, int bit)
{
    // The walk subtracts each listed value that still fits in the remainder and grants the bit
    // when the subtracted value equals it. Bit 1 is judged only from what remains at the end.
    QString answer = QStringLiteral("N");
    int remainder = word;
    // 256 appears twice, the second time after 128. For 24576 both are taken: after 128 the
    // remainder is 8320, which still reaches 256.
    const QList<int> order{8192, 4096, 2048, 1024, 512, 256, 128, 256, 64, 32, 16, 8, 4, 2};
    for (qsizetype k = 0; k < order.size(); ++k) {
        if (remainder < order[k])
            continue;
        remainder -= order[k];
        if (order[k] == bit)
            answer = QStringLiteral("S");
    }
    // Bit 1 is granted only when exactly 1 is left. For 16383 every value is taken and 1 remains,
    // so bit 1 is granted.
    if (remainder == 1 && bit == 1)
        answer = QStringLiteral("S");
    return answer;
}

// Every power of two up to 16384, plus values no power matches: -1, 0, 3, 5, 6 and 12288.
const QList<int> kBitsTried{-1, 0, 1, 2, 3, 4, 5, 6, 8, 16, 32, 64, 128, 256, 512,
                            1024, 2048, 4096, 8192, 12288, 16384};

}  // namespace

class TestSharedRoutines : public QObject {
    Q_OBJECT

private slots:
    void valorSql_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // ValorSql writes three decimals with a point and no grouping, rounding half away from
        // zero on the decimal value. So 2.0005 gives 2.001, and -0.0004 gives 0.000 with no sign.
        QTest::newRow("zero") << 0.0 << "0.000";
        QTest::newRow("one decimal") << 12.5 << "12.500";
        QTest::newRow("negative below one") << -0.5 << "-0.500";
        QTest::newRow("fourth decimal cut") << 1234567.8914 << "1234567.891";
        QTest::newRow("half away from zero") << 2.0005 << "2.001";
        QTest::newRow("negative half away") << -2.0005 << "-2.001";
        QTest::newRow("decimal not binary half") << 1.0005 << "1.001";
        QTest::newRow("negative rounds to zero") << -0.0004 << "0.000";
        QTest::newRow("no thousands separator") << 98765432109.5 << "98765432109.500";
    }
    void valorSql()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(ValorSql(value), expected);
        // The Decimal overload must give the same text as the double one.
        QCOMPARE(ValorSql(Decimal::FromDouble(value)), expected);
    }

    // An empty "long" column marks a text that is no date.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("longLiteral");
        QTest::addColumn<QString>("shortLiteral");
        // DataSql writes a quoted literal with the month first and a four-digit year, and
        // DataSqlCurta does the same with two. A two-digit year of 49 or less is read as 20xx, and
        // one of 50 or more as 19xx.
        QTest::newRow("two-digit year") << "25/12/21" << "'12/25/2021'" << "'12/25/21'";
        QTest::newRow("four-digit year") << "25/12/2021" << "'12/25/2021'" << "'12/25/21'";
        QTest::newRow("one-digit day and month") << "5/3/21" << "'03/05/2021'" << "'03/05/21'";
        // Blanks around the text are accepted.
        QTest::newRow("49 is this century") << " 01/02/49 " << "'02/01/2049'" << "'02/01/49'";
        QTest::newRow("50 is the last century") << "01/02/50" << "'02/01/1950'" << "'02/01/50'";
        QTest::newRow("leap day") << "29/02/2024" << "'02/29/2024'" << "'02/29/24'";
        // A four-digit year is kept as typed, and the short form keeps only its last two digits.
        QTest::newRow("old four-digit year") << "31/12/1899" << "'12/31/1899'" << "'12/31/99'";
        QTest::newRow("empty") << "" << "" << "";
        // The rows from here are refused: an impossible day, month first, other separators, a
        // missing or three-digit year, letters, a time, or year zero.
        QTest::newRow("no such day") << "31/02/21" << "" << "";
        QTest::newRow("month first") << "12/25/21" << "" << "";
        QTest::newRow("dashes") << "25-12-21" << "" << "";
        QTest::newRow("no year") << "25/12" << "" << "";
        QTest::newRow("three-digit year") << "25/12/021" << "" << "";
        QTest::newRow("letters") << "2a/12/21" << "" << "";
        QTest::newRow("with a time") << "25/12/21 10:00" << "" << "";
        QTest::newRow("year zero") << "01/01/0000" << "" << "";
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, longLiteral);
        QFETCH(QString, shortLiteral);
        if (longLiteral.isEmpty()) {
            // Refused text throws from both literal makers, while EhData answers N instead of
            // throwing.
            QVERIFY_THROWS_EXCEPTION(PtBr::ConversionError, DataSql(text));
            QVERIFY_THROWS_EXCEPTION(PtBr::ConversionError, DataSqlCurta(text));
            QCOMPARE(EhData(text), QStringLiteral("N"));
            return;
        }
        QCOMPARE(DataSql(text), longLiteral);
        QCOMPARE(DataSqlCurta(text), shortLiteral);
        QCOMPARE(EhData(text), QStringLiteral("S"));
    }

    void conversionErrorMessage()
    {
        try {
            DataSql(QStringLiteral("32/01/21"));
            QFAIL("no error raised");
        } catch (const PtBr::ConversionError& e) {
            // The message quotes the refused text as typed.
            QCOMPARE(e.Message(), QStringLiteral("'32/01/21' não é uma data válida"));
        }
    }

    void parteData_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("expected");
        // Part 1 is the day, 2 the month and 3 the year; any other part gives -1.
        QTest::newRow("day") << 1 << 25;
        QTest::newRow("month") << 2 << 12;
        QTest::newRow("year") << 3 << 2021;
        QTest::newRow("zero") << 0 << -1;
        QTest::newRow("four") << 4 << -1;
    }
    void parteData()
    {
        QFETCH(int, part);
        QFETCH(int, expected);
        QCOMPARE(ParteData(part, QDate(2021, 12, 25)), expected);
    }

    void temAcesso_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("expected");
        // 300 walks as 256, then 32, 8 and 4, so it has 256 and 32 but lacks 16.
        QTest::newRow("8191 has 4096") << 8191 << 4096 << "S";
        QTest::newRow("4095 lacks 4096") << 4095 << 4096 << "N";
        QTest::newRow("300 has 256") << 300 << 256 << "S";
        QTest::newRow("300 has 32") << 300 << 32 << "S";
        QTest::newRow("300 lacks 16") << 300 << 16 << "N";
        // 5 takes 4 and leaves 1, so bit 3, which matches no listed value, is never granted. Bit 0
        // is refused even when 1 is left.
        QTest::newRow("bit not a power of two") << 5 << 3 << "N";
        QTest::newRow("bit zero") << 1 << 0 << "N";
        // A negative word fits none of the values and does not leave exactly 1, so every bit is
        // refused.
        QTest::newRow("negative word") << -1 << 1 << "N";
        QTest::newRow("largest word, bit 1") << 16383 << 1 << "S";
        QTest::newRow("largest word, bit 8192") << 16383 << 8192 << "S";
        // The walk alone would grant 8192 to 16384, because 8192 is its first subtraction. The
        // expected N follows the word's own bits.
        QTest::newRow("16384 has no low bits") << 16384 << 8192 << "N";
        QTest::newRow("24576 has 8192") << 24576 << 8192 << "S";
        QTest::newRow("24576 lacks 4096") << 24576 << 4096 << "N";
        // 16385 ends the walk on 3, not 1, so bit 1 is refused although the word has it set.
        QTest::newRow("16385: the walk refuses bit 1") << 16385 << 1 << "N";
    }
    void temAcesso()
    {
        QFETCH(int, word);
        QFETCH(int, bit);
        QFETCH(QString, expected);
        QCOMPARE(TemAcesso(word, bit), expected);
    }

    void temAcessoFollowsTheWalkOnEveryRightsWord()
    {
        // Every word below 16384 is paired with every tried bit, and TemAcesso must give exactly
        // the walk's answer.
        for (int word = 0; word < 16384; ++word)
            for (int bit : kBitsTried)
                if (TemAcesso(word, bit) != StepByStepTemAcesso(word, bit))
                    QFAIL(qPrintable(QStringLiteral("word %1 bit %2").arg(word).arg(bit)));
    }

    void temAcessoNeverGrantsAMissingBitOnLargeWords()
    {
        QList<int> words;
        // Above 16384 the sample is every seventh word up to 70000, plus a few of the largest int
        // values.
        for (int word = 16384; word < 70000; word += 7)
            words << word;
        words << 0x7fffffff << 0x40000000 << (0x40000000 | 8191);
        for (int word : words) {
            for (int bit : kBitsTried) {
                const bool walk = StepByStepTemAcesso(word, bit) == QLatin1String("S");
                // Here a bit is granted only when the walk grants it and the word really has it
                // set. 24576 walks through 4096 but has no 4096 bit, so the answer is N.
                const QString expected = walk && (word & bit) != 0 ? "S" : "N";
                if (TemAcesso(word, bit) != expected)
                    QFAIL(qPrintable(QStringLiteral("word %1 bit %2").arg(word).arg(bit)));
            }
        }
    }

    void tiraAcento_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Accented letters lose their mark, and the apostrophe becomes a point.
        QTest::newRow("accent and apostrophe") << "Feijão d'água" << "Feijao d.agua";
        QTest::newRow("whole table")
            << "àáâãäåçèéêëìíîïñòóôõöùüúÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÜÚ"
            << "aaaaaaceeeeiiiinooooouuuyAAAAAACEEEEIIIINOOOOOUUU";
        // Letters the table lacks, such as û and Æ, pass through unchanged.
        QTest::newRow("letters outside the table") << "ûÛýÆ" << "ûÛýÆ";
        QTest::newRow("empty") << "" << "";
    }
    void tiraAcento()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TiraAcento(text), expected);
    }

    void trocaSinais_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Every point and apostrophe becomes a comma; Ç, % and $ become C, while ç is kept.
        QTest::newRow("decimal point") << "12.50" << "12,50";
        QTest::newRow("apostrophe ends as comma") << "d'agua" << "d,agua";
        QTest::newRow("signs") << "Ç%$ç" << "CCCç";
        QTest::newRow("every point") << "1.234.5" << "1,234,5";
    }
    void trocaSinais()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TrocaSinais(text), expected);
    }

    void linhaValor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Lines are 36 wide: the trimmed name is padded or cut to 34 minus the value's length,
        // then come two blanks and the value. 'Total' with '30,00' gets 29 characters of name.
        QTest::newRow("plain") << "Total" << "30,00" << "Total" + B(24) + "  30,00";
        QTest::newRow("both trimmed") << "  Sub Total " << " 12,50 " << "Sub Total" + B(20) + "  12,50";
        QTest::newRow("long name cut") << "Uma descricao muito longa que passa da largura" << "1,00"
                                       << "Uma descricao muito longa que   1,00";
        // An empty value leaves the name 34 wide, followed by the two blanks.
        QTest::newRow("empty value") << "Total" << "" << "Total" + B(31);
        QTest::newRow("value of 34") << "Total" << QString(34, u'9') << B(2) + QString(34, u'9');
        // A value of 34 characters or more leaves no name and is not cut, so the line grows past
        // 36.
        QTest::newRow("value over 34") << "Total" << QString(35, u'9') << B(2) + QString(35, u'9');
    }
    void linhaValor()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(LinhaValor(name, value), expected);
    }

    void linhaItem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("expected");
        // Lines are 36 wide: two blanks and the quantity, a unit amount 7 wide and a total 8 wide
        // with two decimals, and the name takes what is left. X-Burguer with quantity 2 gets
        // 36-2-1-7-8 = 18.
        QTest::newRow("whole quantity") << "X-Burguer" << "2" << "15" << "30"
                                        << "X-Burguer" + B(9) + "  2  15,00   30,00";
        // Quantities keep their own decimals and are written with a comma; all four texts are
        // trimmed.
        QTest::newRow("fraction, texts trimmed") << " Chopp " << " 1,5 " << " 8,9" << "13,35 "
                                                 << "Chopp" + B(11) + "  1,5   8,90   13,35";
        // The quantity rounds to three decimals and money to two, half away from zero: 0,3335
        // gives 0,334 and 3,335 gives 3,34.
        QTest::newRow("rounded half away") << "Queijo" << "0,3335" << "10" << "3,335"
                                           << "Queijo" + B(8) + "  0,334  10,00    3,34";
        // An amount wider than its column is not cut and takes its room from the name. Here 8 and
        // 9 characters leave the name 16.
        QTest::newRow("amounts wider than columns") << "Item" << "1" << "12345,678" << "123456,7"
                                                    << "Item" + B(12) + "  112345,68123456,70";
        QTest::newRow("negative") << "Item" << "-1" << "5" << "-5"
                                  << "Item" + B(13) + "  -1   5,00   -5,00";
        QTest::newRow("long name cut") << "Contrafile a parmegiana com fritas" << "1" << "1" << "1"
                                       << "Contrafile a parme  1   1,00    1,00";
    }
    void linhaItem()
    {
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, total);
        QFETCH(QString, expected);
        QCOMPARE(LinhaItem(name, quantity, unit, total), expected);
    }

    void linhaItemTotal()
    {
        // LinhaItemTotal has no unit column, so the name gets 36-2-1-8 = 25 for X-Burguer with
        // quantity 2.
        QCOMPARE(LinhaItemTotal("X-Burguer", "2", "ignorado", "30"), "X-Burguer" + B(16) + "  2   30,00");
        QCOMPARE(LinhaItemTotal(" Chopp", "1,5", "", " 13,35"), "Chopp" + B(18) + "  1,5   13,35");
    }

    void lineBuildersRejectNumbersThatAreNot_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("total");
        // Each row breaks one number and keeps the others valid, so the exception can come only
        // from that one.
        QTest::newRow("quantity") << "dois" << "1" << "1";
        QTest::newRow("unit with two marks") << "1" << "1,5.0" << "1";
        QTest::newRow("empty total") << "1" << "1" << "";
    }
    // LinhaItemTotal never reads the unit price; LinhaCozinha and LinhaQtdValor
    // convert only the quantity.
    void lineBuildersRejectNumbersThatAreNot()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, total);
        QVERIFY_THROWS_EXCEPTION(PtBr::ConversionError, LinhaItem("X", quantity, unit, total));
        // In the 'unit with two marks' row, only LinhaItem is expected to throw.
        if (unit == QLatin1String("1"))
            QVERIFY_THROWS_EXCEPTION(PtBr::ConversionError, LinhaItemTotal("X", quantity, "?", total));
        if (quantity != QLatin1String("1")) {
            QVERIFY_THROWS_EXCEPTION(PtBr::ConversionError, LinhaCozinha("X", quantity, unit, total));
            QVERIFY_THROWS_EXCEPTION(PtBr::ConversionError, LinhaQtdValor("X", quantity, unit, total));
        }
    }

    void linhaCozinha_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("expected");
        // Kitchen lines are 38 wide: the quantity as five zero-padded digits, or with three
        // decimals when it has a fraction, then a blank and the name, then the trimmed unit and
        // total, each after two blanks. Pizza Calabresa gets 38-6-7-7 = 18.
        QTest::newRow("whole, aligned amounts trimmed")
            << "Pizza Calabresa" << "2" << "  30,00" << " 60,00"
            << "00002 Pizza Calabresa" + B(3) + "  30,00  60,00";
        QTest::newRow("fraction") << "Picanha" << "0,35" << "89,9" << "31,47"
                                  << "0,350 Picanha" + B(12) + "  89,9  31,47";
        // Quantity 4321, also when written 4321,000, marks an added item. ADIC replaces the
        // quantity and the unit amount is left out, yet the name keeps the width it would have
        // had: 38-6-6-6 = 20.
        QTest::newRow("added line") << "Borda Catupiry" << "4321" << "5,00" << "5,00"
                                    << "ADIC  Borda Catupiry" + B(6) + "  5,00";
        QTest::newRow("added line with decimals") << "Borda" << " 4321,000" << "5" << "5"
                                                  << "ADIC  Borda" + B(21) + "  5";
        // A fractional 4321,5 is an ordinary quantity, and its longer text pushes the line to 41.
        QTest::newRow("4321 and a half is no added line") << "Borda" << "4321,5" << "5" << "5"
                                                          << "4321,500 Borda" + B(21) + "  5  5";
        QTest::newRow("long name") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" << "1" << "1,00" << "2,00"
                                   << "00001 ABCDEFGHIJKLMNOPQRST  1,00  2,00";
        // Amounts wider than the room leave no name, only the blank after the quantity, and are
        // not cut.
        QTest::newRow("amounts over 30") << "Nome" << "1" << QString(20, u'1') << "123456789,00"
                                         << "00001   " + QString(20, u'1') + "  123456789,00";
    }
    void linhaCozinha()
    {
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, total);
        QFETCH(QString, expected);
        QCOMPARE(LinhaCozinha(name, quantity, unit, total), expected);
    }

    void linhaQtdValor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("expected");
        // The name takes 36 minus the length of the quantity-x-price=total text, then two blanks:
        // Coca-Cola gets 36-12 = 24.
        QTest::newRow("whole") << "Coca-Cola" << "2" << "5,00" << "10,00"
                               << "Coca-Cola" + B(15) + "  2x5,00=10,00";
        // The quantity rounds to one decimal, half away from zero, so 1,25 shows as 1,3 and 0,04
        // as 0; price and total are only trimmed.
        QTest::newRow("one decimal, half away") << " Picanha " << "1,25" << " 80,00" << "100,00 "
                                                << "Picanha" + B(13) + "  1,3x80,00=100,00";
        QTest::newRow("fraction rounding to zero") << "Agua" << "0,04" << "3" << "0,12"
                                                   << "Agua" + B(24) + "  0x3=0,12";
        QTest::newRow("long name") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" << "2" << "5,00" << "10,00"
                                   << "ABCDEFGHIJKLMNOPQRSTUVWX  2x5,00=10,00";
    }
    void linhaQtdValor()
    {
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QFETCH(QString, expected);
        QCOMPARE(LinhaQtdValor(name, quantity, price, total), expected);
    }

    void alinhaDireita_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // The value is laid out by the picture with a comma for decimals and points between
        // groups, then blanks go before it up to the width. A wider text is not cut.
        QTest::newRow("money") << "0.00" << 8 << 30.0 << "   30,00";
        QTest::newRow("wider than the width") << "0.00" << 3 << 1234.5 << "1234,50";
        // No more than 19 blanks are added, so a width of 30 gives 23 characters here.
        QTest::newRow("at most 19 blanks") << "0.00" << 30 << 1.0 << B(19) + "1,00";
        QTest::newRow("thousands") << "#,##0.00" << 12 << 1234567.891 << "1.234.567,89";
        // Rounding can carry into a new thousands group: 999.999 becomes 1.000,00.
        QTest::newRow("carry into a new group") << "#,##0.00" << 8 << 999.999 << "1.000,00";
        QTest::newRow("leading zeros") << "00000" << 5 << 3.0 << "00003";
        // A 0 decimal is always written, and a # decimal only when needed: 2.5 gives 2,5 and 2.0
        // gives 2,0.
        QTest::newRow("optional decimals") << "####0.0##" << 10 << 2.5 << B(7) + "2,5";
        QTest::newRow("one decimal kept") << "####0.0##" << 10 << 2.0 << B(7) + "2,0";
        QTest::newRow("whole, half away") << "0" << 6 << 2.5 << B(5) + "3";
        QTest::newRow("negative whole, half away") << "0" << 6 << -2.5 << B(4) + "-3";
        // Rounding works on the decimal value, so 2.675 gives 2,68 and -1.005 gives -1,01,
        // although their doubles fall just below the half.
        QTest::newRow("decimal value rounds, not binary") << "0.00" << 6 << 2.675 << "  2,68";
        QTest::newRow("negative half cent") << "0.00" << 8 << -1.005 << "   -1,01";
        // A negative value that rounds to zero loses its sign.
        QTest::newRow("rounds to unsigned zero") << "0.###" << 5 << -0.0004 << B(4) + "0";
        QTest::newRow("weight") << "#0.000" << 8 << 0.1234 << "   0,123";
    }
    void alinhaDireita()
    {
        QFETCH(QString, picture);
        QFETCH(int, width);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(AlinhaDireita(picture, width, value), expected);
        QCOMPARE(AlinhaDireita(picture, width, Decimal::FromDouble(value)), expected);
    }

    // The year reports' figures written without a QString: the same text as
    // FormatFloat's "0.###" and "0.00", checked against it on every value.
    void figuraEmTexto_data()
    {
        // The figures arrive as an integer count of thousandths. 0.### drops trailing decimal
        // zeros, and 0.00 rounds to cents half away from zero.
        QTest::addColumn<qint64>("milesimos");
        QTest::addColumn<QString>("aparado");
        QTest::addColumn<QString>("centavos");
        QTest::newRow("zero") << qint64(0) << "0" << "0,00";
        QTest::newRow("whole") << qint64(2000) << "2" << "2,00";
        QTest::newRow("below one") << qint64(500) << "0,5" << "0,50";
        QTest::newRow("zero in the middle") << qint64(1050) << "1,05" << "1,05";
        QTest::newRow("thousandth") << qint64(1) << "0,001" << "0,00";
        QTest::newRow("half cent up") << qint64(5) << "0,005" << "0,01";
        // 9995 thousandths round up to 10,00, the carry reaching the whole part.
        QTest::newRow("carry into the whole") << qint64(9995) << "9,995" << "10,00";
        QTest::newRow("negative below one") << qint64(-500) << "-0,5" << "-0,50";
        QTest::newRow("negative half cent away from zero") << qint64(-1005) << "-1,005" << "-1,01";
        QTest::newRow("negative that rounds to zero") << qint64(-4) << "-0,004" << "0,00";
        QTest::newRow("no thousands separator") << qint64(1234567891) << "1234567,891" << "1234567,89";
        // The extremes of qint64 show that every digit is kept. The negative row uses -max, one
        // above the minimum.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9223372036854775,807"
                                 << "9223372036854775,81";
        QTest::newRow("most negative but one") << -std::numeric_limits<qint64>::max() << "-9223372036854775,807"
                                               << "-9223372036854775,81";
    }
    void figuraEmTexto()
    {
        QFETCH(qint64, milesimos);
        QFETCH(QString, aparado);
        QFETCH(QString, centavos);
        QCOMPARE(PtBr::FiguraEmTexto(u"0.###", milesimos).Texto(), aparado);
        QCOMPARE(PtBr::FiguraEmTexto(u"0.00", milesimos).Texto(), centavos);
        // FormatFloat on the same thousandths as a Decimal must match FiguraEmTexto's text.
        QCOMPARE(PtBr::FormatFloat(u"0.###", Decimal::FromMilli(milesimos)), aparado);
        QCOMPARE(PtBr::FormatFloat(u"0.00", Decimal::FromMilli(milesimos)), centavos);
    }

    // A figure laid out from its thousandths reads as the decimal text of the same
    // value does, over the reports' pictures and odd ones, every carry and sign.
    void decimalComoTexto()
    {
        // The report pictures plus odd ones: a grouping mark before the first digit, a picture of
        // only #, one that starts at the decimal point, and grouping within leading zeros.
        const QStringList pictures{"0.00", "0.0##", "#,##0.00", "##,##0.00", "0000000", "0", "0.###",
                                   "#0.000", "####0.0##", "0.0000", ",0.#", "#", ".##", "00,000.0"};
        QList<qint64> valores;
        // Every thousandth from -2,100 to 2,100, then pairs that straddle a carry. 999499 and
        // 999500 thousandths round to 999 and 1000 with no decimals, and 999994 and 999995 give
        // 999,99 and 1000,00 on cents; each is also taken negated.
        for (qint64 m = -2100; m <= 2100; ++m)
            valores << m;
        for (qint64 m : {999499LL, 999500LL, 999994LL, 999995LL, 1000000LL, 123456789LL, 999999999999LL,
                         1234567890123LL})
            valores << m << -m;
        for (const QString& picture : pictures)
            for (const qint64 m : valores) {
                const QString depressa = PtBr::FormatFloat(picture, Decimal::FromMilli(m));
                // The double path divides by 1000 and is the reference the Decimal path must equal
                // on every value.
                const QString texto = PtBr::FormatFloat(picture, double(m) / 1000);
                QVERIFY2(depressa == texto, qPrintable(picture + " " + QString::number(m) + ": " + depressa + " / " + texto));
            }
    }

    void completaEspacosAndReplica()
    {
        // CompletaEspacos pads with blanks or cuts to the width, and a width of zero or less gives
        // an empty text.
        QCOMPARE(CompletaEspacos("abc", 5), "abc  ");
        QCOMPARE(CompletaEspacos("abcdef", 3), "abc");
        QCOMPARE(CompletaEspacos("abc", 0), "");
        QCOMPARE(CompletaEspacos("abc", -2), "");
        // A width of 200 gives only 152 characters: 'ab' and 150 blanks.
        QCOMPARE(CompletaEspacos("ab", 200), "ab" + B(150));
        QCOMPARE(Replica("-", 3), "---");
        // Replica repeats the whole text, and a count of zero or less gives an empty text.
        QCOMPARE(Replica("ab", 2), "abab");
        QCOMPARE(Replica("ab", 0), "");
        QCOMPARE(Replica("ab", -1), "");
    }

    void ehNumero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A comma or a point is accepted as the single decimal mark, along with a sign, an
        // exponent and blanks around. A thousands mark beside the decimal mark, a repeated mark, a
        // currency prefix or an exponent beyond double's range is refused.
        QTest::newRow("comma") << "12,5" << "S";
        QTest::newRow("negative whole") << "-3" << "S";
        QTest::newRow("blanks around") << " 7 " << "S";
        QTest::newRow("exponent") << "1,5E3" << "S";
        QTest::newRow("no whole part") << ",5" << "S";
        QTest::newRow("point") << "12.5" << "S";
        QTest::newRow("two points") << "1.2.3" << "N";
        QTest::newRow("thousands") << "1.234,5" << "N";
        QTest::newRow("two commas") << "1,2,3" << "N";
        QTest::newRow("empty") << "" << "N";
        QTest::newRow("sign alone") << "+" << "N";
        QTest::newRow("exponent without digits") << "1e" << "N";
        QTest::newRow("currency") << "R$5" << "N";
        QTest::newRow("overflow") << "1E999" << "N";
    }
    void ehNumero()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(EhNumero(text), expected);
    }

    void horaEmMinutos_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // 9 hours and 5 minutes give 9*60+5 = 545.
        QTest::newRow("09:05") << "09:05" << 545;
        // A one-digit hour at the start gives 0, yet ' 9:05' gives 545: the rows expect the hour
        // to fill two characters.
        QTest::newRow("one-digit hour") << "9:05" << 0;
        QTest::newRow("23:59") << "23:59" << 1439;
        QTest::newRow("midnight") << "00:00" << 0;
        QTest::newRow("leading blank") << " 9:05" << 545;
        // One-digit minutes are accepted: 12:3 is 12*60+3 = 723.
        QTest::newRow("one-digit minutes") << "12:3" << 723;
        // Text with no minutes or no digits gives 0, the same as midnight.
        QTest::newRow("no minutes") << "12" << 0;
        QTest::newRow("letters") << "ab:cd" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void horaEmMinutos()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(HoraEmMinutos(text), expected);
    }

    void tempoAberta_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("expected");
        // Only whole hours before the last minute count as hours: 60 stays 0 hours and 60 minutes,
        // 61 becomes 1 and 1, and 125 becomes 2 and 5.
        QTest::newRow("0") << 0 << "Aberta a 0 horas e 0 minutos";
        QTest::newRow("60 stays minutes") << 60 << "Aberta a 0 horas e 60 minutos";
        QTest::newRow("61") << 61 << "Aberta a 1 horas e 1 minutos";
        QTest::newRow("120") << 120 << "Aberta a 1 horas e 60 minutos";
        QTest::newRow("125") << 125 << "Aberta a 2 horas e 5 minutos";
    }
    void tempoAberta()
    {
        QFETCH(int, minutes);
        QFETCH(QString, expected);
        QCOMPARE(TempoAberta(minutes), expected);
    }

    void confirmaDefaultsToYes()
    {
        Dialogs::Script script;
        // The script answers the first two prompts no, then yes; with no scripted answer left, the
        // third prompt returns S.
        script.Answer(false).Answer(true);
        QCOMPARE(Confirma("Excluir?"), "N");
        QCOMPARE(Confirma("Excluir?"), "S");
        QCOMPARE(Confirma("Cliente Nao Cadastrado   Cadastra? "), "S");
        // Every prompt is recorded, including the one the script had no answer for.
        QCOMPARE(script.Questions(),
                 QStringList({"Excluir?", "Excluir?", "Cliente Nao Cadastrado   Cadastra? "}));
    }

    void formAbertoSeesWindowsOfTheClassOrDerived()
    {
        // FormAberto finds a window of a class or of a derived class, given either as a template
        // type or by class name.
        QVERIFY(!FormAberto<QDialog>());
        {
            QDialog dialog;
            // A dialog that is only constructed, never shown, already counts as open.
            QVERIFY(FormAberto("QDialog"));
            QVERIFY(!FormAberto<QMessageBox>());
        }
        {
            QMessageBox box;
            // QMessageBox derives from QDialog, so it is found under both types.
            QVERIFY(FormAberto<QDialog>());
            QVERIFY(FormAberto<QMessageBox>());
        }
        QWidget window;
        QLineEdit field(&window);
        // Once their scopes end, the dialogs are gone and no longer found, and a field inside a
        // window is not counted as a window.
        QVERIFY(!FormAberto<QLineEdit>());
        QVERIFY(!FormAberto<QDialog>());
    }

    void redimensionaImagem()
    {
        // Both an indexed image with a single red colour and a plain blue RGB image must resize to
        // exactly 180x47, with the middle pixel keeping the source colour.
        QImage indexed(40, 20, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(200, 10, 10)});
        indexed.fill(0);
        QImage rgb(430, 300, QImage::Format_RGB32);
        rgb.fill(Qt::blue);
        for (const QImage& source : {indexed, rgb}) {
            const QImage r = RedimensionaImagem(source, 180, 47);
            QCOMPARE(r.size(), QSize(180, 47));
            QCOMPARE(r.pixel(90, 20), source.pixel(0, 0));
        }
        // A null source or a zero width gives a null image.
        QVERIFY(RedimensionaImagem(QImage(), 180, 180).isNull());
        QVERIFY(RedimensionaImagem(rgb, 0, 180).isNull());
    }
};

KESTROM_TEST(TestSharedRoutines)

#include "TestSharedRoutines.moc"
