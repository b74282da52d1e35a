// Texts kept once: the same bytes get the same number however the table grew in
// between, and texts that share a long beginning stay apart.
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
};
KESTROM_TEST(TestTextosRepetidos)

#include "TestTextosRepetidos.moc"
