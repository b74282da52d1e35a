#include "Retaguarda.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace Confiabilidade;
using namespace Confiabilidade::Retaguarda;

namespace {

// Runs `acao` once, just before this terminal's first statement that begins with
// `sql` (or, with `depois`, just before the statement that follows it).
class Intercala {
public:
    Intercala(TLogon& l, const QString& sql, bool depois, std::function<void()> acao) : l_(l)
    {
        l_.rastro = [=, this](const QString& s, const QVariantList&) {
            if (feito_)
                return;
            if (visto_) {
                feito_ = true;
                acao();
                return;
            }
            if (s.startsWith(sql, Qt::CaseInsensitive)) {
                if (depois) {
                    visto_ = true;
                    return;
                }
                feito_ = true;
                acao();
            }
        };
    }
    ~Intercala() { l_.rastro = nullptr; }
    bool Feito() const { return feito_; }

private:
    TLogon& l_;
    bool visto_ = false, feito_ = false;
};

int Conta(TLogon& l, const QString& sql, const QVariantList& v = {}) { return l.Valor(sql, v).toInt(); }

}  // namespace

class TestIntercalados : public QObject {
    Q_OBJECT

private slots:
    void claim_data()
    {
        QTest::addColumn<QString>("escrita");
        // Another terminal books the same purchase order after this one read it
        // and before its claim (the order's deletion).
        QTest::newRow("invoice from an order, other terminal first") << "nota";
        // The payment fails right after the receipt's service was released: the
        // release must go back with it.
        QTest::newRow("payment on account, failure after the release") << "pagamento";
    }

    // A write that uses up a row claims it in the transaction that writes: the
    // other terminal's commit, or a failure, placed exactly between the read and
    // the claim never gives a second booking or half a write.
    void claim()
    {
        QFETCH(QString, escrita);
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Retaguarda::Semeia(l, 1);
        if (escrita == "nota") {
            auto outro = fx.OutroTerminal();
            std::optional<DadosNF> nota = Nota(l, 1, true);
            QVERIFY(nota);
            QString doOutro = "nao rodou";
            QString resposta;
            {
                Intercala i(l, "delete from COMPRAS", false, [&] {
                    std::optional<DadosNF> n = Nota(*outro, 1, true);
                    doOutro = n ? ProcessaNF(*outro, *n, QDate(2024, 3, 5)) : "pedido sumiu";
                });
                resposta = ProcessaNF(l, *nota, QDate(2024, 3, 5));
                QVERIFY(i.Feito());
            }
            QCOMPARE(doOutro, QString());
            QCOMPARE(resposta, kPedidoJaLancado);
            // One booking of the order: one stock row per product, each product's
            // balance raised once.
            QCOMPARE(Conta(l, "select count(*) from ESTFIC where NFISCAL = 1"), kItens);
            for (int p = 1; p <= kItens; ++p)
                QCOMPARE(Decimal::FromVariant(l.Valor("select sum(ENTRADA) from ESTFIC where CODIGO = ?", {Produto(p)})),
                         kSaldoInicial + QuantidadeDe(1));
            QCOMPARE(Conta(l, "select count(*) from COMPRAS"), 0);
            QCOMPARE(Conta(l, "select count(*) from COMPPED"), 0);
            return;
        }
        ResultadoLancamentoConta r;
        {
            Intercala i(l, "update servico", true,
                        [] { throw SqlError(QStringLiteral("falha injetada"), QStringLiteral("pagamento")); });
            r = Paga(l, 1);
            QVERIFY(i.Feito());
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("falha injetada"));
        // Neither the payment nor the release: the service stays in its period.
        QCOMPARE(Conta(l, "select count(*) from RECARQ where BAIXA is not null"), 0);
        QCOMPARE(Conta(l, "select count(*) from SERVICO where CAIXA = ?", {kCaixa}), 0);
        QCOMPARE(Conta(l, "select count(*) from SERVICO where CAIXA = 3 and CONTROLE = ?", {CupomDe(1)}), 3);
        // Paid again once the failure is gone: both written together.
        QVERIFY(Paga(l, 1).ok);
        QCOMPARE(Conta(l, "select count(*) from RECARQ where BAIXA is not null"), 1);
        QCOMPARE(Conta(l, "select count(*) from SERVICO where CAIXA = ? and TIPO = 1", {kCaixa}), 2);
    }
};

KESTROM_DB_TEST(TestIntercalados)
#include "TestIntercalados.moc"
