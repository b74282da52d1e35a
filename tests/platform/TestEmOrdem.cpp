// Work made on threads comes back in the order given, however the tasks end;
// a failed task stops the run at its turn, after the ones before it were taken.
#include "platform/EmOrdem.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QThread>
#include <stdexcept>

class TestEmOrdem : public QObject {
    Q_OBJECT
private slots:
    void emOrdem()
    {
        QList<int> tomados;
        // The earlier tasks take longest: they end after the later ones.
        EmOrdem::Percorre<int>(
            8,
            [](int i) {
                QThread::msleep(unsigned(8 - i) * 5);
                return i * 10;
            },
            [&](int i, int& r) {
                QCOMPARE(r, i * 10);
                tomados << i;
            });
        QCOMPARE(tomados, QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    }

    void falhaNaVez()
    {
        QList<int> tomados;
        bool lancou = false;
        try {
            EmOrdem::Percorre<int>(
                6,
                [](int i) {
                    if (i == 3)
                        throw std::runtime_error("3");
                    return i;
                },
                [&](int i, int&) { tomados << i; });
        } catch (const std::runtime_error& e) {
            lancou = QByteArray(e.what()) == "3";
        }
        QVERIFY(lancou);
        QCOMPARE(tomados, QList<int>({0, 1, 2}));
    }

    // None and one task start no thread.
    void poucas()
    {
        int feitas = 0;
        EmOrdem::Percorre<int>(0, [&](int) { return ++feitas; }, [](int, int&) {});
        QCOMPARE(feitas, 0);
        Qt::HANDLE onde = nullptr;
        EmOrdem::Percorre<int>(
            1,
            [&](int) {
                onde = QThread::currentThreadId();
                return 0;
            },
            [](int, int&) {});
        QCOMPARE(onde, QThread::currentThreadId());
    }
};
KESTROM_TEST(TestEmOrdem)

#include "TestEmOrdem.moc"
