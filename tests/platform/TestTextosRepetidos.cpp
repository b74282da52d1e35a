// Texts kept once: the same bytes get the same number however the table grew in
// between or however they were asked for, and texts that share a long beginning
// stay apart.
#include "platform/TextosRepetidos.h"
#include "support/TestRegistry.h"

#include <QTest>

class TestTextosRepetidos : public QObject {
    Q_OBJECT
private slots:
    void numerosEstaveis()
    {
        TextosRepetidos t;
        const QByteArray inicio(16, 'x');
        // Codes, a code with a trailing blank, the empty text, texts of 16 and more
        // bytes that differ only past their 16th byte or by their length.
        const QList<QByteArray> base{"000001", "000001 ", "", "0", inicio, inicio + "a", inicio + "b", inicio + "ab",
                                     "Feijão d'água"};
        for (qsizetype i = 0; i < base.size(); ++i)
            QCOMPARE(t.Numero(base[i]), quint32(i));
        // Enough new texts to grow the table several times over.
        for (int i = 0; i < 5000; ++i)
            QCOMPARE(t.Numero(QByteArray::number(i) + "-novo"), quint32(base.size() + i));
        for (qsizetype i = 0; i < base.size(); ++i) {
            QCOMPARE(t.Numero(base[i]), quint32(i));
            QCOMPARE(QByteArray(t.Bytes(quint32(i)).data(), qsizetype(t.Bytes(quint32(i)).size())), base[i]);
        }
        QCOMPARE(t.Numero("4999-novo"), quint32(base.size() + 4999));
        QCOMPARE(t.size(), base.size() + 5000);
    }

    // A text of up to 16 bytes given as its short key finds the number its bytes
    // have and the other way round, in a table grown or sized ahead; a new short
    // key is kept with its own bytes.
    void chavesCurtas_data()
    {
        QTest::addColumn<bool>("reservada");
        QTest::newRow("grown") << false;
        QTest::newRow("sized ahead") << true;
    }
    void chavesCurtas()
    {
        QFETCH(bool, reservada);
        TextosRepetidos t;
        if (reservada)
            t.Reserva(3000);
        const QList<QByteArray> textos{"", "0", "000001", "000001 ", "1234567", "12345678", "123456789",
                                       QByteArray(16, 'x'), "Feijão d'águ"};
        const auto curta = [&](const QByteArray& b) {
            quint64 w[2];
            TextosRepetidos::Curto(b, w);
            t.Antecipa(w, quint32(b.size()));
            return t.Numero(w, quint32(b.size()));
        };
        for (qsizetype i = 0; i < textos.size(); ++i)
            QCOMPARE(i % 2 ? t.Numero(textos[i]) : curta(textos[i]), quint32(i));
        for (int i = 0; i < 2000; ++i)
            QCOMPARE(curta("n" + QByteArray::number(i)), quint32(textos.size() + i));
        for (qsizetype i = 0; i < textos.size(); ++i) {
            QCOMPARE(curta(textos[i]), quint32(i));
            QCOMPARE(t.Numero(textos[i]), quint32(i));
            QCOMPARE(t.Procura(textos[i]), quint32(i));
            QCOMPARE(QByteArray(t.Bytes(quint32(i)).data(), qsizetype(t.Bytes(quint32(i)).size())), textos[i]);
        }
        QCOMPARE(t.Numero("n1999"), quint32(textos.size() + 1999));
        QCOMPARE(t.size(), textos.size() + 2000);
    }
};
KESTROM_TEST(TestTextosRepetidos)

#include "TestTextosRepetidos.moc"
