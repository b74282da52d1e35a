// Codes numbered for sums added straight into report lines: a code given twice
// (or with trailing blanks) keeps one number, a code longer than the inline slot
// still finds its number, and the guess after the last code found never answers
// another code's number, in whatever order the codes are asked.
#include "foundation/CodigosNumerados.h"
#include "support/TestRegistry.h"

#include <QTest>

class TestCodigosNumerados : public QObject {
    Q_OBJECT
private slots:
    void numeros()
    {
        const QString longo = "123456789012345", outroLongo = "123456789012346";  // over 14 characters
        const CodigosNumerados n({"000001", "000002", "000001 ", "", longo, "000003", "00000", outroLongo, longo});
        QCOMPARE(n.Numeros(), (std::vector<qsizetype>{0, 1, 0, 2, 3, 4, 5, 6, 3}));
        QCOMPARE(n.Quantos(), 7);
        const QList<std::pair<QString, qsizetype>> casos{
            {"000002", 1}, {"000003", 4},   {"000001", 0}, {"000001  ", 0}, {"000002", 1}, {"  ", 2},
            {longo, 3},    {longo + " ", 3}, {outroLongo, 6}, {"000004", -1}, {"00000", 5}, {"0000", -1},
            {" 000001", -1}, {"000003", 4}, {"1234567890123456", -1}, {"000001", 0}};
        for (const auto& [codigo, numero] : casos)
            QVERIFY2(n.Numero(codigo) == numero, qPrintable("'" + codigo + "'"));
        QCOMPARE(CodigosNumerados({}).Numero(QString("000001")), -1);
    }
};
KESTROM_TEST(TestCodigosNumerados)

#include "TestCodigosNumerados.moc"
