// Rows spread by place on several threads land where one pass puts them, and
// every place is visited once however the places are shared out.
#include "platform/PorLugar.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <atomic>
#include <numeric>
#include <random>
#include <stdexcept>

class TestPorLugar : public QObject {
    Q_OBJECT
private slots:
    void comoUmaPassagem()
    {
        // Places with many rows, one row, and none (the last two), unevenly spread.
        std::mt19937 aleatorio(7);
        const size_t lugares = 40, total = 5003;
        std::vector<size_t> lugar(total);
        for (size_t i = 0; i < total; ++i)
            lugar[i] = i % 3 == 0 ? 5 : aleatorio() % 38;
        lugar[17] = 37;
        std::vector<size_t> umaPassagem;
        for (const size_t partes : {1, 2, 3, 4, 7}) {
            std::vector<size_t> posicao(total, total);
            std::atomic<int> foraDoLugar{0};
            const std::vector<size_t> inicio = PorLugar::Distribui(
                total, lugares, partes, [&](size_t i) { return lugar[i]; },
                [&](size_t p) { foraDoLugar += p >= total ? 1 : 0; },
                [&](size_t i, size_t p) { posicao[i] = p; });
            QCOMPARE(foraDoLugar.load(), 0);
            QCOMPARE(inicio.size(), lugares + 1);
            QCOMPARE(inicio.back(), total);
            // Each place's rows sit in its range, in row order.
            std::vector<size_t> ultimo(lugares, 0);
            std::vector<bool> ocupada(total, false);
            for (size_t i = 0; i < total; ++i) {
                const size_t p = posicao[i], k = lugar[i];
                QVERIFY2(p >= inicio[k] && p < inicio[k + 1], qPrintable(QString::number(i)));
                QVERIFY(!ocupada[p]);
                ocupada[p] = true;
                QVERIFY(p >= ultimo[k]);
                ultimo[k] = p;
            }
            QCOMPARE(inicio[39], inicio[40]);
            if (umaPassagem.empty())
                umaPassagem = posicao;
            QCOMPARE(posicao, umaPassagem);

            std::vector<std::atomic<int>> vistos(lugares);
            PorLugar::CadaLugar(inicio, partes, [&](size_t k) { ++vistos[k]; });
            for (size_t k = 0; k < lugares; ++k)
                QCOMPARE(vistos[k].load(), 1);
            // Each thread's places, its run after the run of the thread before: put
            // together part after part, every place once and in order.
            std::vector<std::vector<size_t>> porParte(partes);
            PorLugar::CadaLugarNaParte(inicio, partes, [&](size_t t, size_t k) { porParte[t].push_back(k); });
            std::vector<size_t> juntos;
            for (const std::vector<size_t>& parte : porParte)
                juntos.insert(juntos.end(), parte.begin(), parte.end());
            std::vector<size_t> emOrdem(lugares);
            std::iota(emOrdem.begin(), emOrdem.end(), size_t(0));
            QCOMPARE(juntos, emOrdem);
        }
    }

    void falhaDeUmaParte()
    {
        std::atomic<int> terminadas{0};
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PorLugar::EmPartes(4, [&](size_t t) {
            if (t == 2)
                throw std::runtime_error("parte");
            ++terminadas;
        }));
        // The others ran to their end before the failure came back.
        QCOMPARE(terminadas.load(), 3);
    }
};

KESTROM_TEST(TestPorLugar)

#include "TestPorLugar.moc"
