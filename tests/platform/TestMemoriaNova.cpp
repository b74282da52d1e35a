// Fresh storage touched on several threads: every page of every region is
// written once at its start, nothing outside the regions is, and a list given
// its room that way fills as any other.
#include "platform/MemoriaNova.h"
#include "support/TestRegistry.h"

#include <QString>
#include <QTest>
#include <cstring>
#include <memory>

class TestMemoriaNova : public QObject {
    Q_OBJECT
private slots:
    void cadaPaginaDasRegioes()
    {
        constexpr size_t P = MemoriaNova::kPagina;
        constexpr unsigned char kMarca = 0xAB, kGuarda = 0xCD;
        // Regions of whole pages, of a page and a bit, under a page, empty and
        // large, starting off a page boundary; together enough for several threads.
        const size_t tamanhos[] = {3 * P, P + 1, 17, 0, 5 * 1024 * 1024 + 123, P - 1, 2 * 1024 * 1024};
        constexpr size_t kDeslocado = 40, kFolga = 64;
        std::vector<std::unique_ptr<unsigned char[]>> buffers;
        std::vector<MemoriaNova::Regiao> regioes;
        size_t total = 0;
        for (const size_t t : tamanhos) {
            auto b = std::make_unique<unsigned char[]>(kDeslocado + t + kFolga);
            std::memset(b.get(), kGuarda, kDeslocado + t + kFolga);
            std::memset(b.get() + kDeslocado, kMarca, t);
            regioes.push_back({b.get() + kDeslocado, t});
            buffers.push_back(std::move(b));
            total += t;
        }
        QVERIFY(MemoriaNova::Partes(total) >= 2);
        MemoriaNova::Toca(regioes);
        for (size_t r = 0; r < regioes.size(); ++r) {
            const unsigned char* b = buffers[r].get();
            const size_t t = tamanhos[r];
            for (size_t o = 0; o < kDeslocado; ++o)
                QCOMPARE(b[o], kGuarda);
            size_t errado = 0;
            while (errado < t && b[kDeslocado + errado] == (errado % P == 0 ? 0 : kMarca))
                ++errado;
            QVERIFY2(errado == t, qPrintable(QStringLiteral("region %1, byte %2").arg(r).arg(errado)));
            for (size_t o = 0; o < kFolga; ++o)
                QCOMPARE(b[kDeslocado + t + o], kGuarda);
        }
    }

    void pequenaNaoETocada()
    {
        // Below the threshold no thread is started and nothing is written.
        QCOMPARE(MemoriaNova::Partes(4 * 1024 * 1024 - 1), size_t(0));
        std::vector<unsigned char> b(1024 * 1024, 0x11);
        MemoriaNova::Toca({{b.data(), b.size()}});
        QCOMPARE(std::count(b.begin(), b.end(), 0x11), qsizetype(b.size()));
    }

    void listaReservadaEnche()
    {
        struct Item {
            QString texto;
            qint64 valor;
        };
        const QString comum = QStringLiteral("ABC");
        for (const qsizetype n : {qsizetype(0), qsizetype(10), qsizetype(400000)}) {
            QList<Item> lista;
            MemoriaNova::Reserva(lista, size_t(n));
            QCOMPARE(lista.size(), qsizetype(0));
            QVERIFY(lista.capacity() >= n);
            for (qsizetype i = 0; i < n; ++i)
                lista.emplaceBack(Item{comum, i});
            for (qsizetype i = 0; i < n; i += 997)
                QVERIFY(lista[i].texto == comum && lista[i].valor == i);
        }
    }
};

KESTROM_TEST(TestMemoriaNova)

#include "TestMemoriaNova.moc"
