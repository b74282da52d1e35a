#include "Comandas.h"
#include "platform/Dialogs.h"
#include "service/Lancamento.h"
#include "service/Mesas.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace Confiabilidade;

namespace {

const QString kInjecao = QStringLiteral("'; delete from MESA; --");
const QString kAspas = QStringLiteral("O'Brien \"x\" `y` \\ %_");
const QString kLongo = QString(300, u'W');

// Every text value bound to a statement while it lives: a hostile text must
// arrive there exactly as typed (or cut to its column), quotes and all.
class Rastro {
public:
    Rastro()
    {
        Logon->rastro = [this](const QString&, const QVariantList& valores) {
            for (const QVariant& v : valores)
                if (v.typeId() == QMetaType::QString)
                    textos_ << v.toString();
        };
    }
    ~Rastro() { Logon->rastro = nullptr; }
    bool Chegou(const QString& texto) const { return textos_.contains(texto); }
    bool Contem(const QString& texto) const
    {
        for (const QString& t : textos_)
            if (t.contains(texto))
                return true;
        return false;
    }

private:
    QStringList textos_;
};

// The rows every hostile text must leave alone.
QString Retrato()
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(Logon->Valor("select count(*) from CABMESA").toInt())
        .arg(Logon->Valor("select count(*) from MESA").toInt())
        .arg(Logon->Valor("select count(*) from PRODUTOS").toInt())
        .arg(Logon->Valor("select count(*) from FATURA").toInt());
}

ItemComanda Item(const QString& mesa = Nome(1))
{
    ItemComanda i;
    i.mesa = mesa;
    i.garcom = "7";
    i.codigo = "000001";
    i.quantidade = "1";
    i.valor = "11,00";
    i.cozinha = "0";
    i.nome = "PRODUTO 1";
    return i;
}

}  // namespace

class TestEntradasHostis : public QObject {
    Q_OBJECT

private slots:
    void nomeDaMesa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("abre");
        QTest::newRow("double quote") << "A\"B" << true;
        QTest::newRow("comment") << "X--;" << true;
        QTest::newRow("injection") << "\";DROP--" << true;
        QTest::newRow("wildcards") << "%_\\*?`" << true;
        QTest::newRow("long") << kLongo << false;
    }

    // A table name reaches the database as a value, exactly as typed, and is
    // stored so; one longer than its column is refused before any SQL.
    void nomeDaMesa()
    {
        QFETCH(QString, texto);
        QFETCH(bool, abre);
        DB_FIXTURE(fx);
        Semeia(fx.logon(), 1);
        const QString nome = NomeCanonico(texto);
        QCOMPARE(nome, texto);
        Rastro rastro;
        const Abertura a = AbreMesa(nome, QTime(20, 0), QDate(2024, 3, 5));
        QCOMPARE(a, abre ? Abertura::Aberta : Abertura::NomeLongo);
        QCOMPARE(rastro.Chegou(texto), abre);
        if (abre)
            QCOMPARE(Logon->Valor("select count(*) from CABMESA where MESA = ?", {nome}).toInt(), 1);
        QCOMPARE(Logon->Valor("select count(*) from CABMESA").toInt(), abre ? 2 : 1);
        QCOMPARE(Logon->Valor("select count(*) from MESA").toInt(), kItens);
    }

    void lancamento_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // empty: launched
        QTest::addColumn<QString>("gravado");   // the column's stored text when launched
        QTest::addColumn<QString>("sql");       // the value bound to a statement (empty: none)
        // The waiter is a number: any other text is normalised before any SQL.
        QTest::newRow("waiter injection") << "garcom" << kInjecao << "" << "1" << "";
        QTest::newRow("waiter long") << "garcom" << kLongo << "" << "1" << "";
        QTest::newRow("code injection") << "codigo" << "';DEL--" << "  Produto não Localizado  " << "" << "';DEL--";
        QTest::newRow("code quotes") << "codigo" << "O'B\"`\\%_" << "  Produto não Localizado  " << ""
                                     << "O'B\"`\\%_";
        QTest::newRow("code long") << "codigo" << kLongo << "  Produto não Localizado  " << "" << "";
        QTest::newRow("add-on injection") << "adicional" << kInjecao << "" << kInjecao << kInjecao;
        QTest::newRow("add-on quotes") << "adicional" << kAspas << "" << kAspas << kAspas;
        QTest::newRow("add-on long") << "adicional" << kLongo << "" << kLongo.left(38) << kLongo.left(38);
        QTest::newRow("table injection") << "mesa" << "\";DEL--" << "" << "" << "\";DEL--";
        QTest::newRow("table long") << "mesa" << kLongo << "" << "" << "";
    }

    // Texts of the item entry reach the database as values only: they are stored
    // as given (cut where the list's text is longer than its column), normalised,
    // or refused with the screen's message.
    void lancamento()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        QFETCH(QString, sql);
        DB_FIXTURE(fx);
        Semeia(fx.logon(), 1);
        const QString antes = Retrato();
        Rastro rastro;
        ItemComanda i = Item();
        if (campo == "garcom")
            i.garcom = texto;
        if (campo == "codigo") {
            i.codigo = texto;
            i.nome = "Nome do Produto";  // not resolved yet: looked up by the text
        }
        if (campo == "mesa")
            i.mesa = texto;
        if (campo == "adicional") {
            LinhaAcompanha a;
            a.Produto = texto;
            i.acompanha = {a};
        }
        Dialogs::Script script;
        const ResultadoLancamento r = ConfirmaItem(i, {kCaixa, {}});
        if (sql.isEmpty())
            QVERIFY(!rastro.Contem(texto.left(20)));
        else
            QVERIFY2(rastro.Chegou(sql), qPrintable(sql));
        if (campo == "mesa") {
            // No open table has that name: nothing is written, nothing to tell.
            QVERIFY(!r.lancado);
            QCOMPARE(r.mensagens, QStringList());
            QCOMPARE(Retrato(), antes);
            return;
        }
        if (!mensagem.isEmpty()) {
            QVERIFY(!r.lancado);
            QCOMPARE(r.mensagens, QStringList{mensagem});
            QCOMPARE(Retrato(), antes);
            return;
        }
        QVERIFY2(r.lancado, qPrintable(r.mensagens.join('\n')));
        QCOMPARE(Logon->Valor("select count(*) from MESA").toInt(), kItens + 1);
        if (campo == "garcom")
            QCOMPARE(Logon->Valor("select VEND from MESA where ID = ?", {r.id}).toString(), gravado);
        if (campo == "adicional")
            QCOMPARE(Logon->Valor("select PRODUTO from ACOMPMESA where IDMESA = ?", {r.id}).toString(), gravado);
    }

    void fechamento_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("sql");  // the value bound to a statement (empty: none)
        // Customer code and terminal are numbers, the form's name is only shown:
        // none of them reaches SQL as text.
        QTest::newRow("customer code injection") << "cliente" << "1 or 1=1" << false << "";
        QTest::newRow("customer code quotes") << "cliente" << kAspas << false << "";
        QTest::newRow("customer name injection") << "nome" << kInjecao << true << kInjecao;
        QTest::newRow("customer name long") << "nome" << kLongo << true << kLongo.left(30);
        QTest::newRow("caption quotes") << "legenda" << kAspas << true << kAspas;
        QTest::newRow("payment form name injection") << "forma" << kInjecao << true << "";
        QTest::newRow("terminal injection") << "terminal" << kInjecao << true << "";
        QTest::newRow("comanda name injection") << "mesa" << "X'--;\"%" << true << "X'--;\"%";
    }

    // The closing's texts: a customer code that is no customer is refused with
    // its message; names and captions are stored as values, cut to their columns.
    void fechamento()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, grava);
        QFETCH(QString, sql);
        DB_FIXTURE(fx);
        Semeia(fx.logon(), 1);
        if (campo == "mesa")
            for (const char* tabela : {"CABMESA", "MESA", "COZINHA2"})
                fx.logon().Executa(QString("update %1 set MESA = ? where MESA = ?").arg(tabela), {texto, Nome(1)});
        Venda v = VendaDe(fx.logon(), campo == "mesa" ? texto : Nome(1));
        if (campo == "cliente")
            v.cliente = texto;
        if (campo == "nome")
            v.nomeCliente = texto;
        if (campo == "legenda")
            v.legenda = texto;
        if (campo == "forma")
            v.pagamentos[0].tipo = texto;
        if (campo == "terminal")
            v.terminal = texto;
        const QString antes = Retrato();
        Rastro rastro;
        const ResultadoVenda r = RegistraVenda(v);
        QCOMPARE(r.Ok(), grava);
        if (sql.isEmpty())
            QVERIFY(!rastro.Contem(texto));
        else
            QVERIFY2(rastro.Chegou(sql), qPrintable(sql));
        if (!grava) {
            QCOMPARE(r.mensagem, QString("    Cliente Não Localizado..       |"));
            QCOMPARE(Retrato(), antes);
            return;
        }
        QCOMPARE(Logon->Valor("select count(*) from FATURA").toInt(), 1);
        QCOMPARE(Logon->Valor("select count(*) from MESA").toInt(), 0);
        QCOMPARE(Logon->Valor("select count(*) from CABMESA").toInt(), 0);
        QCOMPARE(Logon->Valor("select count(*) from COZINHA2").toInt(), 0);
        QCOMPARE(Logon->Valor("select count(*) from PRODUTOS").toInt(), kItens);
        if (campo == "nome")
            QCOMPARE(Logon->Valor("select first 1 NOME from RECARQ order by ID").toString(), texto.left(30));
        if (campo == "legenda")
            QCOMPARE(Logon->Valor("select CLIENTE from FATURA").toString(), texto.left(24));
        if (campo == "terminal")
            QCOMPARE(Logon->Valor("select TERMINAL from FATURA").toInt(), 1);
    }
};

KESTROM_DB_TEST(TestEntradasHostis)
#include "TestEntradasHostis.moc"
