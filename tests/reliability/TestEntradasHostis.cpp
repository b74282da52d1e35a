#include "Comandas.h"
#include "finance/CaixaLivro.h"
#include "finance/ContaCliente.h"
#include "finance/FormCentroCusto.h"
#include "finance/FormDesp.h"
#include "finance/FormSangria.h"
#include "finance/Pagar.h"
#include "foundation/Cadastro.h"
#include "stock_reports/Compras.h"
#include "stock_reports/Movimentos.h"
#include "platform/Dialogs.h"
#include "service/Lancamento.h"
#include "closing/Mesas.h"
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

// The row counts of the back office's tables every hostile text must leave
// alone, but for the one row its write adds.
QString RetratoRetaguarda()
{
    QStringList r;
    for (const char* t : {"DESPLOJA", "SANGRIA", "RECARQ", "PAGARQ", "CENTROCUSTO", "ESTFIC", "COMPRAS", "CAIXA",
                          "CLIENTES", "PRODUTOS"})
        r << Logon->Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toString();
    return r.join(u'/');
}

// One text field of a back-office window through its logic function: answers
// the refusal (empty when written) and the statement reading the text back.
std::pair<QString, QString> EscreveCampo(TLogon& l, const QString& campo, const QString& texto)
{
    if (campo == "despesa") {
        Despesas::Despesa d{std::nullopt, kCaixa, "1", QDate(2024, 3, 5), texto, Decimal::FromInt(5), std::nullopt};
        return {Despesas::Grava(l, d), "select HISTORICO from DESPLOJA"};
    }
    if (campo == "sangria")
        return {Sangria::Grava(l, {kCaixa, "1", Decimal::FromInt(5), 1, texto}), "select HISTORICO from SANGRIA"};
    if (campo == "recebimento" || campo == "cliente") {
        const bool nome = campo == "recebimento";
        const ResultadoLancamentoConta r =
            LancaConta(l, {nome ? "1" : texto, "05/03/24", "", nome ? texto : "PAGAMENTO", "C", "N", "10,00"});
        return {r.mensagem, "select NOME from RECARQ"};
    }
    if (campo == "titulo" || campo == "fornecedor") {
        l.Executa("update or insert into FORNECEDOR (CODIGO, NOME) values (7, 'FORNECEDOR') matching (CODIGO)");
        Pagar::Campos c{"DUP1", "7", "FORNECEDOR", "05/03/24", "05/04/24", "", "10,00", "0"};
        (campo == "titulo" ? c.duplicata : c.nome) = texto;
        return {Pagar::Grava(l, std::nullopt, c), campo == "titulo" ? "select DUPLICATA from PAGARQ" : "select NOME from PAGARQ"};
    }
    if (campo == "centro") {
        Cadastro::Registro r;
        r.codigo = 1;
        r.valores["NOME"] = texto;
        return {Cadastro::Salva(TFormCentroCusto::Tabela(), r), "select NOME from CENTROCUSTO"};
    }
    if (campo == "livro")
        return {LivroCaixa::Insere(l, 1, {"05/03/24", texto, "D", "10", "1"}), "select HISTORICO from CAIXA"};
    if (campo == "movimento" || campo == "produto") {
        const bool historico = campo == "movimento";
        DadosMovEst d{historico ? "1" : texto, "05/03/24", historico ? texto : "", "1", "2", "3", "4", ""};
        return {ConfirmaMovEst(l, d, QDate(2024, 3, 5)), "select HISTORICO from ESTFIC"};
    }
    if (campo == "nota" || campo == "obsnota") {
        DadosNF d{campo == "nota" ? texto : "12", "05/03/24", campo == "nota" ? "" : texto, {}, std::nullopt};
        d.linhas << LinhaNF{"000001", "PRODUTO 1", Decimal::FromInt(1), Decimal::FromInt(3), Decimal::FromInt(11)};
        return {ProcessaNF(l, d, QDate(2024, 3, 5)), "select HISTORICO from ESTFIC"};
    }
    // A purchase order's note or term, the order drawn beforehand.
    Compras::Cabecalho c;
    c.codigo = l.Valor("select max(CODIGO) from COMPRAS").toInt();
    (campo == "prazo" ? c.prazo : c.obs) = texto;
    return {Compras::SalvaCabecalho(l, c), campo == "prazo" ? "select PRAZO from COMPRAS" : "select OBS from COMPRAS"};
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
        // A code that names no waiter is refused before anything is written.
        QTest::newRow("waiter injection") << "garcom" << kInjecao << " Atendente não localizado....   " << "" << "";
        QTest::newRow("waiter long") << "garcom" << kLongo << " Atendente não localizado....   " << "" << "";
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

    void retaguarda_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // the refusal; empty: written
        QTest::addColumn<QString>("gravado");   // the text stored (and bound) when written
        const QString longo = kLongo;
        const struct {
            const char* campo;
            int tamanho;         // the column's characters
            QString recusa;      // what a longer text gets (empty: stored cut)
        } campos[] = {
            {"despesa", 40, Despesas::kHistoricoLongo},
            {"sangria", 25, {}},  // cut to the column; the voucher prints it whole
            {"recebimento", 30, "|    O histórico tem mais de 30 caracteres...      |"},
            {"titulo", 15, "  O numero do titulo tem mais de 15 caracteres  "},
            {"fornecedor", 30, {}},  // the supplier's name as the lookup filled it, cut to the column
            {"centro", 30, "  O campo \"Nome do Centro de Custo\" aceita no máximo 30 caracteres  "},
            {"livro", 30, LivroCaixa::kErroPreenchimento},
            {"movimento", 120, "  Historico com mais de 120 caracteres  "},
            {"prazo", 15, "  Prazo com mais de 15 caracteres  "},
            {"obsnota", 29, {}},  // "NF:12 OBS:" and the note, cut to 29 by the invoice's history
            {"obs", 60, "  Observação com mais de 60 caracteres  "},
        };
        for (const auto& c : campos) {
            const auto guardado = [&](const QString& t) {
                return QString(c.campo) == "obsnota" ? HistoricoNF("12", t) : t.left(c.tamanho);
            };
            const QString injecao = kInjecao.left(c.tamanho).trimmed(), aspas = kAspas.left(c.tamanho).trimmed();
            QTest::addRow("%s injection", c.campo) << c.campo << injecao << "" << guardado(injecao);
            QTest::addRow("%s quotes", c.campo) << c.campo << aspas << "" << guardado(aspas);
            QTest::addRow("%s long", c.campo) << c.campo << longo << c.recusa << (c.recusa.isEmpty() ? guardado(longo) : "");
        }
        // Codes and numbers typed as text: refused, the text never reaching SQL.
        QTest::newRow("customer code injection") << "cliente" << "1 or 1=1" << kClienteNaoCadastrado << "";
        QTest::newRow("product code quotes") << "produto" << "1' or ''='" << kProdutoNaoLocalizado << "";
        QTest::newRow("invoice number injection") << "nota" << "1; delete from ESTFIC" << "  Numero da Nota Fiscal invalido  " << "";
    }

    // Quotes, SQL and long text in the back office's text fields reach the
    // database only as values: stored exactly as typed (or cut where the
    // window's own rule cuts them), or refused with a plain message before any
    // SQL and with nothing written.
    void retaguarda()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        DB_FIXTURE(fx);
        Semeia(fx.logon(), 0);
        Compras::Novo(fx.logon());
        const QString antes = RetratoRetaguarda();
        Rastro rastro;
        const auto [recusa, leitura] = EscreveCampo(fx.logon(), campo, texto);
        QCOMPARE(recusa, mensagem);
        if (!mensagem.isEmpty()) {
            if (texto == kLongo)
                QVERIFY(!rastro.Contem(texto.left(20)));
            QCOMPARE(RetratoRetaguarda(), antes);
            return;
        }
        // The register window inserts through a statement of its own, bound too but not traced.
        if (campo != "centro")
            QVERIFY2(rastro.Chegou(gravado), qPrintable(gravado));
        QCOMPARE(Logon->Valor(leitura).toString(), gravado);
        QCOMPARE(Logon->Valor("select count(*) from MESA").toInt(), 0);
        QCOMPARE(Logon->Valor("select count(*) from PRODUTOS").toInt(), kItens);
    }
};

KESTROM_DB_TEST(TestEntradasHostis)
#include "TestEntradasHostis.moc"
