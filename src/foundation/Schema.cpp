#include "foundation/Schema.h"

#include "foundation/CopiaVendas.h"
#include "foundation/Duplicado.h"
#include "foundation/PacotesEstoque.h"
#include "foundation/PacoteProdutos.h"
#include "foundation/SomasCaixa.h"
#include "foundation/DataDaEntrada.h"
#include "foundation/Logon.h"
#include "foundation/SenhaGarcom.h"
#include "foundation/Senhas.h"
#include "platform/FirebirdFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSet>
#include <QThread>
#include <QSqlQuery>
#include <functional>
#include <optional>
#include <QVariant>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// "n" in the column lists: exact decimals with three places.
#define N "NUMERIC(15,3)"

struct Tabela {
    const char* nome;
    const char* colunas;      // "COL TYPE, COL TYPE, ..."; first "ID" when the table has one
    const char* gerador;      // generator that fills a missing ID, or ""
    int placeholder;          // the register's placeholder ID, or -1
};

// Columns in their order. Tables whose ID the database fills name their generator.
const Tabela kTabelas[] = {
    {"ACOMPANHA", "ID INTEGER NOT NULL, CODIGO VARCHAR(14), QUANT " N ", PRODUTO VARCHAR(120)", "ACOMPANHA", -1},
    {"ACOMPMESA", "ID INTEGER NOT NULL, CODIGO VARCHAR(14), PRODUTO VARCHAR(38), QUANT " N ", COD INTEGER, "
                  "IDMESA INTEGER, PRODUTOS2 VARCHAR(38)", "ACOMPMESA", -1},
    {"CABMESA", "ID INTEGER NOT NULL, VENDEDOR INTEGER, MESA VARCHAR(10), CLIENTE INTEGER, VALOR " N ", STATUS INTEGER, "
                "DELIVERY " N ", DATA DATE, HORA TIME, OBS VARCHAR(20), TAXA VARCHAR(1), COUVER VARCHAR(1), HORA2 TIME, "
                "COMPLEMENTO VARCHAR(30), REMOTO INTEGER, COMANDA VARCHAR(6), GUIA INTEGER, EDELY VARCHAR(1), "
                "DELYENTREGA INTEGER, DELYTAXA FLOAT, CLIMESA INTEGER, FECHADO TIME, FPANTI INTEGER, "
                "PAGAMENTOANTI VARCHAR(20)", "CABMESA", -1},
    {"CAIXA", "ID INTEGER NOT NULL, DATA DATE, HISTORICO VARCHAR(30), DEBITO FLOAT, CREDITO FLOAT, DESP INTEGER, "
              "CONTA INTEGER", "CAIXA", -1},
    {"CENTROCUSTO", "ID INTEGER NOT NULL, NOME VARCHAR(30), TIPO INTEGER, CODIGO INTEGER", "CENTROCUSTO", -1},
    {"CLIENTES", "ID INTEGER NOT NULL, CODIGO INTEGER, NOME VARCHAR(40), ENDERECO VARCHAR(50), CIDADE VARCHAR(20), "
                 "ESTADO VARCHAR(2), CEP VARCHAR(9), FONE VARCHAR(18), FAX VARCHAR(18), VEDEDOR INTEGER, "
                 "SIMBAHIA VARCHAR(1), ULTFATURA DATE, LIMITE " N ", CENDERECO VARCHAR(50), CCIDADE VARCHAR(20), "
                 "CESTADO VARCHAR(2), CCEP VARCHAR(9), CNPJ VARCHAR(18), ESTADUAL VARCHAR(18), CCNPJ VARCHAR(18), "
                 "CESTADUAL VARCHAR(18), OPERADOR VARCHAR(20), CONSUMO VARCHAR(1), BLOQUEIO VARCHAR(1), OBS VARCHAR(60), "
                 "REF VARCHAR(50), NUMPEDIDO INTEGER, CAPITAL " N ", FUNDACAO DATE, FILIAIS INTEGER, CANCELADO INTEGER, "
                 "TROCA INTEGER, NASC DATE, DEPEN1 VARCHAR(40), DEPEN2 VARCHAR(40), DEPEN3 VARCHAR(40), "
                 "DEPEN4 VARCHAR(40), DEPEN5 VARCHAR(40), RG VARCHAR(14), EMAIL VARCHAR(40), CPF VARCHAR(14), "
                 "PAGINA VARCHAR(40), CONTATO VARCHAR(40), CASAMENTO DATE, DDD INTEGER", "CLIENTE", 1},
    {"COMPLEMENTO", "ID INTEGER NOT NULL, CODIGO INTEGER, NOME VARCHAR(12), GRUPO INTEGER, VALOR FLOAT", "OUTROS", -1},
    {"COMPPED", "ID INTEGER NOT NULL, CODPED INTEGER, CODIGO VARCHAR(14), QUANT " N ", CUSTO " N ", IPI INTEGER, "
                "ICM INTEGER", "OUTROS", -1},
    {"COMPRAS", "ID INTEGER NOT NULL, CODIGO INTEGER, FORNE INTEGER, DATA DATE, ENTREGA DATE, PRAZO VARCHAR(15), "
                "OBS VARCHAR(60)", "COMPRAS", -1},
    {"CONTA", "ID INTEGER NOT NULL, CONTA INTEGER, NOME VARCHAR(20)", "CONTA", 1},
    {"CONTCAIXA", "ID INTEGER NOT NULL, CAIXA INTEGER, NUMEDADOR INTEGER, FECHATEMPO VARCHAR(1)", "CONTCAIXA", -1},
    {"CONTDATA", "ID INTEGER NOT NULL, CAIXA INTEGER, DATA DATE, ABERTURA " N ", OPERADOR VARCHAR(20)", "CONTCAIXA", -1},
    {"COZINHA", "HORA VARCHAR(25), MESA VARCHAR(15), GARCOM VARCHAR(30), CAIXA INTEGER, PEDIDO VARCHAR(100)", "", -1},
    {"COZINHA2", "ID INTEGER NOT NULL, HORA VARCHAR(20), MESA VARCHAR(15), GARCOM VARCHAR(10), QUANT FLOAT, "
                 "PRODUTO VARCHAR(120), COMPL VARCHAR(38), OK VARCHAR(1), CAIXA INTEGER, IDMESA INTEGER, GRUPO INTEGER",
     "", -1},
    {"DELICAD", "ID INTEGER NOT NULL, CODIGO INTEGER, NOME VARCHAR(40), ENDERECO VARCHAR(40), CIDADE VARCHAR(20), "
                "ESTADO VARCHAR(2), FONE VARCHAR(15)", "DELICAD", -1},
    {"DELIFIC", "ID INTEGER NOT NULL, CODIGO INTEGER, DATA DATE, VALORENTREGA " N ", COMISSAO " N, "DELIFIC", -1},
    {"DELIPED", "ID INTEGER NOT NULL, VENDEDOR INTEGER, MESA VARCHAR(10), NOME VARCHAR(30), VALOR NUMERIC(12,2), "
                "STATUS VARCHAR(20), TAXA INTEGER, PAGAMENTO INTEGER, DATA DATE, HORA TIME, OBS VARCHAR(220), "
                "RECEBIDO FLOAT, RECEBIDO2 FLOAT, FP1 INTEGER, FP2 INTEGER, RECEBIDO3 FLOAT, FP3 INTEGER, "
                "CONFERIDO NUMERIC(12,2)", "DELIPED", -1},
    {"DELIVERE", "ID INTEGER NOT NULL, CODIGO INTEGER, DATA DATE, HORA VARCHAR(8), VALOR " N ", MOTOBOY " N ", "
                 "CLIENTE VARCHAR(40), FONE VARCHAR(20)", "DELIVERE", -1},
    {"DESPESA", "ID INTEGER NOT NULL, CODIGO INTEGER, NOME VARCHAR(20), VALOR FLOAT", "OUTROS", -1},
    {"DESPLOJA", "ID INTEGER NOT NULL, DATA DATE, HISTORICO VARCHAR(40), VALOR " N ", CAIXA INTEGER, CODIGO INTEGER, "
                 "TERMINAL INTEGER, CCUSTO INTEGER", "DESPESAS", -1},
    {"EMPRESA", "EMPRESA VARCHAR(40), ENDERECO VARCHAR(40), CIDADE VARCHAR(20), ESTADO VARCHAR(2), CNPJ VARCHAR(20), "
                "IESTADUAL VARCHAR(20), FISCAL VARCHAR(1), DATAFATURA DATE, VENDA INTEGER, SCL1 INTEGER, SCL2 INTEGER, "
                "SCL3 INTEGER, SCL4 INTEGER, SCL5 INTEGER, SCC1 INTEGER, SCC2 INTEGER, SCC3 INTEGER, SCC4 INTEGER, "
                "SCC5 INTEGER, CANHOTO VARCHAR(1), IMPSIMPLES VARCHAR(1), FAX VARCHAR(20), PIZ1 VARCHAR(12), "
                "PIZ2 VARCHAR(12), PIZ3 VARCHAR(12), PIZ4 VARCHAR(12), PIZ5 VARCHAR(12), PIZ6 VARCHAR(12), "
                "CARDAPIO INTEGER, IP VARCHAR(30), WIFI VARCHAR(20), SENHA VARCHAR(20)", "", -1},
    {"ENTREGA", "ID INTEGER NOT NULL, BAIRRO VARCHAR(20), TAXA FLOAT", "ENTREGA", -1},
    {"ESTFIC", "ID INTEGER NOT NULL, CODIGO VARCHAR(14), DATA DATE, HISTORICO VARCHAR(120), ENTRADA " N ", SAIDA " N ", "
               "NFISCAL INTEGER, PEDIDO INTEGER, VENDEDOR INTEGER, VALOR " N ", CLIENTE INTEGER, CCUSTO INTEGER, "
               "CAIXA INTEGER, VEND INTEGER, TERMINAL INTEGER, CUSTO FLOAT", "ESTFIC", -1},
    // Per-product sums of the stock card rows dated up to a cut-off (ESTSALDOCORTE),
    // and the changes to such rows written since (ESTSALDOMOV, by trigger).
    {"ESTSALDO", "CODIGO VARCHAR(14), ENTRADA " N ", SAIDA " N ", LINHAS INTEGER", "", -1},
    {"ESTSALDOMOV", "CODIGO VARCHAR(14), DATA DATE, ENTRADA " N ", SAIDA " N ", LINHAS INTEGER", "", -1},
    {"ESTSALDOCORTE", "CORTE DATE, PENDENTE DATE, TRANSACAO BIGINT", "", -1},
    {"FATURA", "ID INTEGER NOT NULL, NOTA INTEGER, DATA DATE, CLIENTE VARCHAR(25), VALOR " N ", VENDEDOR INTEGER, "
               "CODCLIENTE INTEGER, COMANDA INTEGER, CAIXA INTEGER, TERMINAL INTEGER, GUIA INTEGER, BALCAO INTEGER, "
               "DELYENTREGA INTEGER, DELYTAXA FLOAT", "FATURA", -1},
    {"FORMAPAGA", "ID INTEGER NOT NULL, NOME VARCHAR(20), VALOR FLOAT, VALOR1 FLOAT, VALOR2 FLOAT, BX VARCHAR(1), "
                  "CD INTEGER, TEF VARCHAR(1)", "FORMAPAGA", -1},
    {"FORNECEDOR", "ID INTEGER NOT NULL, CODIGO INTEGER, NOME VARCHAR(40), ENDERECO VARCHAR(40), CIDADE VARCHAR(20), "
                   "ESTADO VARCHAR(2), CEP VARCHAR(9), FONE VARCHAR(18), FAX VARCHAR(18), ESTADUAL VARCHAR(18), "
                   "OPERADOR VARCHAR(20), CNPJ VARCHAR(20), EMAIL VARCHAR(40), PAGINA VARCHAR(40), CONTATO VARCHAR(40)",
     "FORNECEDOR", 0},
    {"GENERO", "ID INTEGER NOT NULL, CODIGO INTEGER, GENERO VARCHAR(20)", "OUTROS", -1},
    {"GERAID", "ID INTEGER", "", -1},
    {"HISTORICO", "ID INTEGER NOT NULL, HORA VARCHAR(25), OPERADOR VARCHAR(30), ACAO VARCHAR(40)", "HISTORICO", -1},
    {"KESTROM", "ID INTEGER NOT NULL, NOME VARCHAR(15), SENHA VARCHAR(10), MASTER VARCHAR(1), RECEBER VARCHAR(1), "
                "ESTOQUE VARCHAR(1), PAGAR VARCHAR(1), SISTEMA INTEGER", "KESTROM", 1},
    {"KITMASTER", "ID INTEGER NOT NULL, CODIGO VARCHAR(10), NOME VARCHAR(30), VALOT " N ", IMPFISCAL VARCHAR(4), "
                  "COMPL1 VARCHAR(20), COMPL2 VARCHAR(20), CLASSE INTEGER", "KITMASTER", -1},
    {"KITPROD", "ID INTEGER NOT NULL, CODIGO VARCHAR(10), CODPROD VARCHAR(14), QUANT " N ", NOME VARCHAR(20), "
                "NOMEP VARCHAR(20)", "KITPROD", -1},
    {"LOG", "HORA VARCHAR(25), OPERADOR VARCHAR(30), MOTIVO VARCHAR(40), CAIXA INTEGER, ACAO VARCHAR(60)", "", -1},
    {"MESA", "ID INTEGER NOT NULL, CODIGO VARCHAR(30), QUANT " N ", VALOR " N ", MESA VARCHAR(10), COZINHA VARCHAR(1), "
             "TEXTO VARCHAR(39), VEND INTEGER, COMPL VARCHAR(30), COMPLEMENTO VARCHAR(30), IDMESA INTEGER, "
             "NOMEP VARCHAR(120)", "MESA", -1},
    {"MOEDA", "MOEDA VARCHAR(1), LOCAL VARCHAR(20)", "", -1},
    {"PAGARQ", "ID INTEGER NOT NULL, DUPLICATA VARCHAR(15), CODIGO INTEGER, EMISSAO DATE, VENCIMENTO DATE, BAIXA DATE, "
               "VALOR " N ", JUROS " N ", TIPO INTEGER, IMPRESSO VARCHAR(1), NOME VARCHAR(30), NFISCAL INTEGER, "
               "TOTAL " N ", BANCO VARCHAR(10)", "PAGARQ", -1},
    {"PRODUTOS", "ID INTEGER NOT NULL, CODIGO VARCHAR(14), NOME VARCHAR(40), PESO " N ", CUBAGEM " N ", IPI " N ", "
                 "CLAS VARCHAR(4), CLASSE INTEGER, VALOR " N ", UNIDADE VARCHAR(2), ESTGERAL " N ", CUSTO " N ", "
                 "MEDIO " N ", FORNECEDOR INTEGER, MINIMO " N ", COMPOSICAO VARCHAR(1), IMPFISCAL VARCHAR(4), "
                 "TIPO VARCHAR(1), LOCACAO VARCHAR(5), MEMO VARCHAR(60), VALIDADE DATE, ESTOQUE " N ", ENTRADA " N ", "
                 "SAIDA " N ", CONTROLE " N ", VFAMILIA FLOAT, VGRANDE FLOAT, VPEQUENA FLOAT, NCM VARCHAR(8), "
                 "CFOP VARCHAR(4), CEST VARCHAR(8), CODBARRA VARCHAR(16), JUNTAR VARCHAR(1), ATIVO VARCHAR(1)",
     "PRODUTOS", -1},
    {"RECARQ", "ID INTEGER NOT NULL, DUPLICATA VARCHAR(15), CODIGO INTEGER, EMISSAO DATE, VENCIMENTO DATE, BAIXA DATE, "
               "VALOR " N ", JUROS " N ", TIPO INTEGER, IMPRESSO VARCHAR(1), NOME VARCHAR(30), NFISCAL INTEGER, "
               "TOTAL " N ", BANCO VARCHAR(10), VENDEDOR INTEGER, CAIXA INTEGER, CAIXABAIXA INTEGER, VALOR1 " N ", "
               "VALOR2 " N ", VALOR3 " N ", TERMINAL INTEGER, GUIA INTEGER", "RECARQ", -1},
    {"RESERVA", "ID INTEGER NOT NULL, MESA VARCHAR(14), CLIENTE VARCHAR(30), DATA DATE", "RESERVA", -1},
    {"SANGRIA", "ID INTEGER NOT NULL, CAIXA INTEGER, VALOR FLOAT, DC VARCHAR(1), HISTORICO VARCHAR(25), "
                "TERMINAL INTEGER", "SANGRIA", -1},
    {"SERVICO", "ID INTEGER NOT NULL, DATA DATE, TIPO INTEGER, CAIXA INTEGER, VALOR " N ", CODIGO INTEGER, "
                "CONTROLE INTEGER, TERMINAL INTEGER", "OUTROS", -1},
    {"TIPOS", "ID INTEGER NOT NULL, CODIGO INTEGER, NOME VARCHAR(20), QUANT " N ", VALOR " N ", ATIVO VARCHAR(1)",
     "OUTROS", -1},
    {"VALES", "ID INTEGER NOT NULL, CODIGO INTEGER, HISTORICO VARCHAR(40), DATA DATE, DEBITO " N ", CREDITO " N,
     "VALES", -1},
    {"VENDEDOR", "ID INTEGER NOT NULL, CODIGO INTEGER, NOME VARCHAR(30), ENDERECO VARCHAR(30), CIDADE VARCHAR(20), "
                 "ESTADO VARCHAR(2), CNPJ VARCHAR(20), ESTADUAL VARCHAR(20), CEP VARCHAR(10), VALOR " N ", "
                 "FONE VARCHAR(14), AFASTA DATE, ADMISSAO DATE, CARGO VARCHAR(12), ATENDE VARCHAR(1)", "VENDEDOR", 1},
    // Emptied by the data clean-up; nothing reads their columns.
    {"COUVER", "ID INTEGER", "", -1},
    {"PAGFIC", "ID INTEGER", "", -1},
    {"RECFIC", "ID INTEGER", "", -1},
    {"TIPBAIXA", "ID INTEGER", "", -1},
};
#undef N

// Generators the program draws from that no table above names as its filler.
const char* const kGeradoresExtra[] = {"BORDA", "COZINHA2", "DESPESA", "ACOMPANHA", "CONTCAIXA", "MESA", "RESERVA",
                                       "ESTSALDO_LIMITE"};

// Logs every change to a stock card row dated up to the summary's threshold (days
// after 1900-01-01 in the generator ESTSALDO_LIMITE, read outside any snapshot).
// Rows dated later, the day's sales among them, add nothing but the comparison.
const char* const kTriggerSaldo =
    "CREATE trigger ESTFIC_SALDO for ESTFIC\nactive after insert or update or delete position 10\nAS\n"
    "declare limite date;\n"
    "begin\n"
    "  limite = dateadd(gen_id(ESTSALDO_LIMITE, 0) day to date '1900-01-01');\n"
    "  if (updating) then\n"
    "    if (new.CODIGO is not distinct from old.CODIGO and new.DATA is not distinct from old.DATA\n"
    "        and new.ENTRADA is not distinct from old.ENTRADA and new.SAIDA is not distinct from old.SAIDA) then\n"
    "      exit;\n"
    "  if (not inserting) then\n"
    "    if (old.DATA <= limite) then\n"
    "      insert into ESTSALDOMOV (CODIGO, DATA, ENTRADA, SAIDA, LINHAS)\n"
    "        values (old.CODIGO, old.DATA, -coalesce(old.ENTRADA, 0), -coalesce(old.SAIDA, 0), -1);\n"
    "  if (not deleting) then\n"
    "    if (new.DATA <= limite) then\n"
    "      insert into ESTSALDOMOV (CODIGO, DATA, ENTRADA, SAIDA, LINHAS)\n"
    "        values (new.CODIGO, new.DATA, coalesce(new.ENTRADA, 0), coalesce(new.SAIDA, 0), 1);\n"
    "end";

// The products' change counter: every transaction that changes what the lookup
// shows of products (code, name, price) adds one row, so a terminal keeping the
// product list in memory sees another terminal's committed change by reading the
// highest ID (a descending index finds it at once). Rows rather than one
// counter row: terminals changing products at the same moment never conflict on it.
const char* const kMudancaProdutos[] = {
    "CREATE TABLE PRODMUDA (ID INTEGER NOT NULL)",
    "CREATE GENERATOR PRODMUDA",
    "CREATE DESCENDING INDEX IX_PRODMUDA_DESC ON PRODMUDA (ID)",
    "CREATE trigger PRODUTOS_MUDA for PRODUTOS\nactive after insert or update or delete position 10\nAS\n"
    "declare id integer;\nbegin\n"
    // Only what the lookup shows counts: a lock or a cost update reloads nothing.
    "  if (updating and new.CODIGO is not distinct from old.CODIGO and new.NOME is not distinct from old.NOME\n"
    "      and new.VALOR is not distinct from old.VALOR) then\n    exit;\n"
    "  id = rdb$get_context('USER_TRANSACTION', 'PRODMUDA');\n"
    // Checked again: a statement undone to its savepoint takes the row with it.
    "  if (id is null or not exists (select 1 from PRODMUDA where ID = :id)) then\n  begin\n"
    "    id = gen_id(PRODMUDA, 1);\n"
    "    insert into PRODMUDA (ID) values (:id);\n"
    "    rdb$set_context('USER_TRANSACTION', 'PRODMUDA', :id);\n  end\nend",
};

// Widened text columns: an older database has them narrower.
struct Alargamento {
    const char* tabela;
    const char* coluna;
    int tamanho;
};
const Alargamento kAlargamentos[] = {
    {"MESA", "NOMEP", 120}, {"ACOMPANHA", "PRODUTO", 120}, {"COZINHA2", "PRODUTO", 120}, {"ESTFIC", "HISTORICO", 120},
    {"VENDEDOR", "CEP", 128},  // the waiter's password hash
    {"KESTROM", "SENHA", 128},  // the user's password hash
    {"COZINHA", "PEDIDO", 100}};  // one kitchen log line per item

// Indexes that the queries of the service screen, the closings and the reports need.
struct Indice {
    const char* nome;
    const char* tabela;
    const char* colunas;
};
const Indice kIndices[] = {
    {"IX_MESA_MESA", "MESA", "MESA"},
    {"IX_MESA_IDMESA", "MESA", "IDMESA"},
    {"IX_ACOMPMESA_IDMESA", "ACOMPMESA", "IDMESA"},
    {"IX_ACOMPMESA_CODIGO", "ACOMPMESA", "CODIGO"},
    {"IX_CABMESA_MESA", "CABMESA", "MESA"},
    {"IX_ESTFIC_CODIGO_DATA", "ESTFIC", "CODIGO, DATA"},
    {"IX_ESTFIC_NFISCAL", "ESTFIC", "NFISCAL"},
    {"IX_ESTFIC_PEDIDO", "ESTFIC", "PEDIDO"},
    {"IX_ESTFIC_CAIXA", "ESTFIC", "CAIXA, TERMINAL"},
    {"IX_ESTFIC_DATA", "ESTFIC", "DATA"},
    {"IX_ESTSALDO_CODIGO", "ESTSALDO", "CODIGO"},
    {"IX_RECARQ_CAIXA", "RECARQ", "CAIXA, TERMINAL"},
    {"IX_RECARQ_NFISCAL", "RECARQ", "NFISCAL"},
    {"IX_RECARQ_CODIGO", "RECARQ", "CODIGO"},
    {"IX_RECARQ_VENCIMENTO", "RECARQ", "VENCIMENTO"},
    {"IX_RECARQ_EMISSAO", "RECARQ", "EMISSAO"},
    {"IX_FATURA_CAIXA", "FATURA", "CAIXA, TERMINAL"},
    {"IX_FATURA_NOTA", "FATURA", "NOTA"},
    {"IX_FATURA_DATA", "FATURA", "DATA"},
    {"IX_SERVICO_CAIXA", "SERVICO", "CAIXA, TERMINAL"},
    {"IX_SERVICO_CONTROLE", "SERVICO", "CONTROLE"},
    {"IX_DESPLOJA_CAIXA", "DESPLOJA", "CAIXA, TERMINAL"},
    {"IX_SANGRIA_CAIXA", "SANGRIA", "CAIXA, TERMINAL"},
    {"IX_RECARQ_CAIXABAIXA", "RECARQ", "CAIXABAIXA"},
    {"IX_LOG_CAIXA", "LOG", "CAIXA"},
    {"IX_CONTDATA_CAIXA", "CONTDATA", "CAIXA"},
    {"IX_PRODUTOS_CODIGO", "PRODUTOS", "CODIGO"},
    {"IX_PRODUTOS_CODBARRA", "PRODUTOS", "CODBARRA"},
    {"IX_PRODUTOS_NOME", "PRODUTOS", "NOME"},
    {"IX_PRODUTOS_CLASSE", "PRODUTOS", "CLASSE"},
    {"IX_CLIENTES_CODIGO", "CLIENTES", "CODIGO"},
    {"IX_CLIENTES_NOME", "CLIENTES", "NOME"},
    {"IX_VENDEDOR_CODIGO", "VENDEDOR", "CODIGO"},
    {"IX_FORNECEDOR_CODIGO", "FORNECEDOR", "CODIGO"},
    {"IX_TIPOS_CODIGO", "TIPOS", "CODIGO"},
    {"IX_KITPROD_CODIGO", "KITPROD", "CODIGO"},
    {"IX_KITMASTER_CODIGO", "KITMASTER", "CODIGO"},
    {"IX_COMPLEMENTO_GRUPO", "COMPLEMENTO", "GRUPO"},
    {"IX_ACOMPANHA_CODIGO", "ACOMPANHA", "CODIGO"},
    {"IX_COZINHA2_MESA", "COZINHA2", "MESA"},
    {"IX_COZINHA2_IDMESA", "COZINHA2", "IDMESA"},
    {"IX_KESTROM_NOME", "KESTROM", "NOME"},
    {"IX_PAGARQ_CODIGO", "PAGARQ", "CODIGO"},
    {"IX_PAGARQ_VENCIMENTO", "PAGARQ", "VENCIMENTO"},
    {"IX_COMPPED_CODPED", "COMPPED", "CODPED"},
    {"IX_DELIPED_MESA", "DELIPED", "MESA"},
    {"IX_DELIVERE_DATA", "DELIVERE", "DATA"},
    {"IX_DELIFIC_CODIGO", "DELIFIC", "CODIGO, DATA"},
    {"IX_VALES_CODIGO", "VALES", "CODIGO, DATA"},
    {"IX_CAIXA_DATA", "CAIXA", "DATA"},
    {"IX_CAIXA_CONTA", "CAIXA", "CONTA, DATA"},
    {"IX_PAGARQ_DUPLICATA", "PAGARQ", "DUPLICATA"},
    {"IX_PAGARQ_BAIXA", "PAGARQ", "BAIXA"},
    {"IX_PAGARQ_EMISSAO", "PAGARQ", "EMISSAO"},
    {"IX_RESERVA_MESA", "RESERVA", "MESA"},
};

// Unique where the rows allow it: an older database that holds duplicates starts
// without the index, and gains it at a later start once they are gone.
const Indice kIndicesUnicos[] = {
    {"UX_CABMESA_MESA", "CABMESA", "MESA"},  // one open header per table name
    {"UX_CONTA_CONTA", "CONTA", "CONTA"},      // one cash-book account per number
    {"UX_DESPESA_CODIGO", "DESPESA", "CODIGO"},  // one cash-book code per number
    {"UX_CENTROCUSTO_CODIGO", "CENTROCUSTO", "CODIGO"},  // two terminals never share a cost centre number
};

QStringList SplitColunas(const char* colunas)
{
    QStringList r;
    for (const QString& c : QString::fromLatin1(colunas).split(", "))
        r << c.trimmed();
    return r;
}

class Atualizador {
public:
    explicit Atualizador(TLogon& l) : logon(l) {}

    TLogon& logon;
    QStringList falhas;

    // Names present in the database, read once per kind: a start on a complete
    // database costs a handful of queries, not one per column.
    QSet<QString> tabelas, colunas, geradores, triggers, indices;

    QSet<QString> Nomes(const QString& sql)
    {
        QSet<QString> r;
        QSqlQuery q(logon.Db());
        q.setForwardOnly(true);
        if (q.exec(sql))
            while (q.next())
                r.insert(q.value(0).toString().trimmed().toUpper());
        return r;
    }
    void Le()
    {
        tabelas = Nomes(QStringLiteral("select rdb$relation_name from rdb$relations"));
        colunas = Nomes(QStringLiteral("select trim(rdb$relation_name) || '.' || trim(rdb$field_name) from rdb$relation_fields"));
        geradores = Nomes(QStringLiteral("select rdb$generator_name from rdb$generators"));
        triggers = Nomes(QStringLiteral("select rdb$trigger_name from rdb$triggers"));
        indices = Nomes(QStringLiteral("select rdb$index_name from rdb$indices"));
    }
    bool Existe(const QString& sql, const QVariantList& v)
    {
        return !logon.Valor(sql, v).isNull();
    }
    bool TabelaExiste(const QString& t)
    {
        return tabelas.contains(t) || Existe(QStringLiteral("select first 1 1 from rdb$relations where rdb$relation_name = ?"), {t});
    }
    bool ColunaExiste(const QString& t, const QString& c)
    {
        return colunas.contains(t + '.' + c)
            || Existe(QStringLiteral("select first 1 1 from rdb$relation_fields where rdb$relation_name = ? "
                                     "and rdb$field_name = ?"),
                      {t, c});
    }
    bool GeradorExiste(const QString& g)
    {
        return geradores.contains(g) || Existe(QStringLiteral("select first 1 1 from rdb$generators where rdb$generator_name = ?"), {g});
    }
    bool TriggerExiste(const QString& t)
    {
        return triggers.contains(t) || Existe(QStringLiteral("select first 1 1 from rdb$triggers where rdb$trigger_name = ?"), {t});
    }
    bool IndiceExiste(const QString& i)
    {
        return indices.contains(i) || Existe(QStringLiteral("select first 1 1 from rdb$indices where rdb$index_name = ?"), {i});
    }

    // Runs one DDL step on its own. Another terminal may have done the same step a
    // moment earlier: the step is then checked again and counts as done.
    void Passo(const QString& ddl, const std::function<bool()>& feito, bool cache)
    {
        if (cache)
            return;
        if (feito())
            return;
        // A schema change waits for the other terminal's locks a bounded time, so
        // two terminals upgrading at once can never hang each other for good.
        for (int tentativa = 1;; ++tentativa) {
            try {
                logon.ExecutaDdl(ddl);
                return;
            } catch (const SqlError& e) {
                bool ok = false;
                try {
                    ok = feito();
                } catch (const SqlError&) {
                }
                if (ok)
                    return;
                // The other terminal's same step may still be uncommitted (Firebird then
                // reports odd errors such as "too many keys"): look again shortly.
                if (tentativa < 4) {
                    QThread::msleep(150 * tentativa);
                    continue;
                }
                falhas << ddl + QStringLiteral(": ") + e.Text();
                return;
            }
        }
    }

    int Tamanho(const QString& t, const QString& c)
    {
        const QVariant v = logon.Valor(
            QStringLiteral("select coalesce(f.rdb$character_length, f.rdb$field_length) from rdb$relation_fields r "
                           "left join rdb$fields f on r.rdb$field_source = f.rdb$field_name "
                           "where r.rdb$relation_name = ? and r.rdb$field_name = ?"),
            {t, c});
        return v.isNull() ? -1 : v.toInt();
    }

    void Executa()
    {
        Le();
        const bool titulosAntes = tabelas.contains(QStringLiteral("RECARQ"));
        bool criouTabela = false;
        // 1. Missing tables, whole, so that the later steps find them.
        for (const Tabela& t : kTabelas) {
            const QString nome = QLatin1String(t.nome);
            if (!tabelas.contains(nome))
                criouTabela = true;
            Passo(QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, QLatin1String(t.colunas)),
                  [&] { return TabelaExiste(nome); }, tabelas.contains(nome));
        }
        if (criouTabela)
            Le();
        // 2. Widened columns (never narrowed).
        for (const Alargamento& a : kAlargamentos) {
            const QString t = QLatin1String(a.tabela), c = QLatin1String(a.coluna);
            const int atual = Tamanho(t, c);
            if (atual >= 0 && atual < a.tamanho)
                Passo(QStringLiteral("alter table %1 alter %2 type varchar(%3)").arg(t, c).arg(a.tamanho),
                      [&] { return Tamanho(t, c) >= a.tamanho; }, false);
        }
        // 3. Added columns: every column of the list that an older database lacks.
        for (const Tabela& t : kTabelas) {
            const QString nome = QLatin1String(t.nome);
            for (const QString& col : SplitColunas(t.colunas)) {
                const QString c = col.section(' ', 0, 0);
                QString tipo = col.section(' ', 1);
                tipo.remove(QLatin1String(" NOT NULL"));
                Passo(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(nome, c, tipo),
                      [&] { return ColunaExiste(nome, c); }, colunas.contains(nome + '.' + c));
            }
        }
        // 4. Generators.
        QStringList lista;
        for (const Tabela& t : kTabelas)
            if (*t.gerador && !lista.contains(QLatin1String(t.gerador)))
                lista << QLatin1String(t.gerador);
        for (const char* g : kGeradoresExtra)
            if (!lista.contains(QLatin1String(g)))
                lista << QLatin1String(g);
        for (const QString& g : lista)
            Passo(QStringLiteral("CREATE GENERATOR %1").arg(g), [&] { return GeradorExiste(g); }, geradores.contains(g));
        // 5. The kitchen-monitor trigger, and one trigger per table that fills a
        //    missing ID (or a register's placeholder) from the table's generator.
        Passo(QStringLiteral("CREATE trigger cozinha2_bi0 for cozinha2\nactive before insert position 0\nAS\n"
                             "begin\n  NEW.ID = Gen_ID(\"COZINHA2\", 1);\nend"),
              [&] { return TriggerExiste(QStringLiteral("COZINHA2_BI0")); }, triggers.contains(QStringLiteral("COZINHA2_BI0")));
        for (const Tabela& t : kTabelas) {
            if (!*t.gerador)
                continue;
            const QString nome = QLatin1String(t.nome), g = QLatin1String(t.gerador);
            const QString trig = QStringLiteral("%1_ID_BI").arg(nome);
            QString corpo;
            if (t.placeholder >= 0) {
                // The generator's first value may equal the placeholder itself: draw past it.
                corpo = QStringLiteral("  if (NEW.ID is null or NEW.ID = %1) then\n  begin\n"
                                       "    NEW.ID = gen_id(%2, 1);\n"
                                       "    if (NEW.ID = %1) then NEW.ID = gen_id(%2, 1);\n  end\n")
                            .arg(t.placeholder)
                            .arg(g);
            } else {
                corpo = QStringLiteral("  if (NEW.ID is null) then NEW.ID = gen_id(%1, 1);\n").arg(g);
            }
            Passo(QStringLiteral("CREATE trigger %1 for %2\nactive before insert position 1\nAS\nbegin\n%3end")
                      .arg(trig, nome, corpo),
                  [&] { return TriggerExiste(trig); }, triggers.contains(trig));
        }
        // 5b. The products' change counter.
        Passo(QLatin1String(kMudancaProdutos[0]), [&] { return TabelaExiste(QStringLiteral("PRODMUDA")); },
              tabelas.contains(QStringLiteral("PRODMUDA")));
        Passo(QLatin1String(kMudancaProdutos[1]), [&] { return GeradorExiste(QStringLiteral("PRODMUDA")); },
              geradores.contains(QStringLiteral("PRODMUDA")));
        Passo(QLatin1String(kMudancaProdutos[2]), [&] { return IndiceExiste(QStringLiteral("IX_PRODMUDA_DESC")); },
              indices.contains(QStringLiteral("IX_PRODMUDA_DESC")));
        Passo(QLatin1String(kMudancaProdutos[3]), [&] { return TriggerExiste(QStringLiteral("PRODUTOS_MUDA")); },
              triggers.contains(QStringLiteral("PRODUTOS_MUDA")));
        Passo(QLatin1String(kTriggerSaldo), [&] { return TriggerExiste(QStringLiteral("ESTFIC_SALDO")); },
              triggers.contains(QStringLiteral("ESTFIC_SALDO")));
        // 6. Indexes.
        for (const Indice& i : kIndices) {
            const QString nome = QLatin1String(i.nome);
            Passo(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(nome, QLatin1String(i.tabela), QLatin1String(i.colunas)),
                  [&] { return IndiceExiste(nome); }, indices.contains(nome));
        }
        Passo(DataDaEntrada::Ddl(), [&] { return IndiceExiste(QLatin1String(DataDaEntrada::kIndice)); },
              indices.contains(QLatin1String(DataDaEntrada::kIndice)));
        for (const Tabela& t : kTabelas) {
            if (QByteArray(t.colunas).startsWith("ID INTEGER NOT NULL")) {
                // Unique where the rows allow it (an old database may hold duplicates).
                const QString nome = QStringLiteral("IX_%1_ID").arg(QLatin1String(t.nome));
                if (!indices.contains(nome)) {
                    try {
                        logon.ExecutaDdl(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (ID)").arg(nome, QLatin1String(t.nome)));
                    } catch (const SqlError&) {
                        Passo(QStringLiteral("CREATE INDEX %1 ON %2 (ID)").arg(nome, QLatin1String(t.nome)),
                              [&] { return IndiceExiste(nome); }, false);
                    }
                }
            }
        }
        for (const Indice& i : kIndicesUnicos) {
            const QString nome = QLatin1String(i.nome), tabela = QLatin1String(i.tabela),
                          colunas = QLatin1String(i.colunas);
            if (indices.contains(nome))
                continue;
            // Duplicates are looked for first: a unique build fails only at its commit,
            // and the driver then leaves the failed transaction open on the connection.
            try {
                if (logon.Valor(QStringLiteral("select first 1 1 from %1 where %2 is not null group by %2 "
                                               "having count(*) > 1").arg(tabela, colunas)).isNull())
                    logon.ExecutaDdl(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(nome, tabela, colunas));
            } catch (const SqlError&) {
            }
        }
        // 6b. The narrow copy of the card's sale rows, its trigger and indexes; the
        //     monthly packs of the card and the log of the months written; the
        //     register's pack and its log; the cash periods' sums of takings and fees.
        for (const QList<CopiaVendas::Passo>& passos :
             {CopiaVendas::Passos(), PacotesEstoque::Passos(), PacoteProdutos::Passos(), SomasCaixa::Passos()})
            for (const CopiaVendas::Passo& p : passos) {
                const QString tipo = QLatin1String(p.tipo), nome = QLatin1String(p.nome);
                const QSet<QString>& feitos = tipo == QLatin1String("TABLE")       ? tabelas
                                              : tipo == QLatin1String("INDEX")     ? indices
                                              : tipo == QLatin1String("GENERATOR") ? geradores
                                                                                   : triggers;
                Passo(QLatin1String(p.ddl),
                      [&] {
                          return tipo == QLatin1String("TABLE")       ? TabelaExiste(nome)
                                 : tipo == QLatin1String("INDEX")     ? IndiceExiste(nome)
                                 : tipo == QLatin1String("GENERATOR") ? GeradorExiste(nome)
                                                                      : TriggerExiste(nome);
                      },
                      feitos.contains(nome));
            }
        for (const char* antigo : PacotesEstoque::kGatilhosAntigos)
            if (triggers.contains(QLatin1String(antigo))) {
                try {
                    PacotesEstoque::Descarta(logon, antigo);
                } catch (const SqlError&) {
                    // Another terminal starting at once dropped it first.
                }
            }
        if (triggers.contains(QLatin1String(PacoteProdutos::kGatilhoAntigo))) {
            try {
                PacoteProdutos::Descarta(logon);
            } catch (const SqlError&) {
                // Another terminal starting at once dropped it first.
            }
        }
        PacotesEstoque::Marca(logon);
        PacoteProdutos::Marca(logon);
        // A database whose titles table is made now holds no row written before the
        // sums' triggers. (A start killed before this mark leaves it to the first seed.)
        if (!tabelas.contains(QStringLiteral("CAIXA_SOMAMARCO")))
            SomasCaixa::Marca(logon, !titulosAntes);
        // The one-row table's single row is kept unique: it is also the lock below.
        Passo(QStringLiteral("CREATE UNIQUE INDEX UX_GERAID_ID ON GERAID (ID)"),
              [&] { return IndiceExiste(QStringLiteral("UX_GERAID_ID")); }, indices.contains(QStringLiteral("UX_GERAID_ID")));
        // 7. The one-row tables and the five size names; a new database's first rows.
        UmaLinha();
        // 8. No clear password left.
        HashSenhas();
        // 9. The copy of the sale rows filled once, on a database older than it.
        const QString erro = CopiaVendas::Preenche(logon);
        if (!erro.isEmpty())
            falhas << erro;
    }

    // Customer 1, the consumer, and payment form 01, cash settled at once.
    void Semeia()
    {
        if (logon.Valor(QStringLiteral("select first 1 1 from CLIENTES where CODIGO = 1")).isNull())
            logon.Executa(QStringLiteral("insert into CLIENTES (CODIGO, NOME, OPERADOR) values (1, ?, ?)"),
                          {QStringLiteral("Consumidor"), QStringLiteral("SISTEMA")});
        if (logon.Valor(QStringLiteral("select first 1 1 from FORMAPAGA where CD = 1")).isNull())
            logon.Executa(QStringLiteral("insert into FORMAPAGA (ID, CD, NOME, BX) values (GEN_ID(FORMAPAGA, 1), 1, ?, 'S')"),
                          {QStringLiteral("DINHEIRO")});
    }

    // Clear passwords an older database still holds (users and waiters) become
    // hashes now rather than at each one's next login. An empty waiter password
    // means "none" and stays so.
    void HashSenhas()
    {
        struct Alvo {
            const char* tabela;
            const char* coluna;
            bool garcom;  // waiters' own hash, and an empty password stays empty
        };
        for (const Alvo& a : {Alvo{"KESTROM", "SENHA", false}, Alvo{"VENDEDOR", "CEP", true}}) {
            QList<std::pair<QVariant, QString>> claras;
            {
                QSqlQuery q(logon.Db());
                q.setForwardOnly(true);
                if (!q.exec(QStringLiteral("select ID, %1 from %2 where %1 is not null and %1 not starting with '$argon2'")
                                .arg(QLatin1String(a.coluna), QLatin1String(a.tabela))))
                    continue;
                while (q.next())
                    claras.append({q.value(0), q.value(1).toString()});
            }
            if (claras.isEmpty())
                continue;
            try {
                Transacao tr(logon);
                for (const auto& [id, clara] : claras) {
                    if (a.garcom && clara.trimmed().isEmpty())
                        continue;
                    const QString hash = a.garcom ? HashSenhaGarcom(NormalizaSenhaGarcom(clara)) : Senhas::Hash(clara);
                    if (hash.isEmpty())
                        continue;
                    // Only the value read is replaced: a password changed meanwhile stays.
                    logon.Executa(QStringLiteral("update %1 set %2 = ? where ID = ? and %2 = ?")
                                      .arg(QLatin1String(a.tabela), QLatin1String(a.coluna)),
                                  {hash, id, clara});
                }
                tr.Commit();
            } catch (const SqlError& e) {
                if (!e.IsConflict())
                    falhas << e.Text();
            } catch (const std::exception&) {
                // The library could not hash (out of memory): the next start tries again.
            }
        }
    }

    void UmaLinha()
    {
        // Another terminal filling the same rows at the same moment makes this pass
        // fail on its uncommitted rows; once it has committed, a new pass finds them.
        for (int tentativa = 1;; ++tentativa) {
            const std::optional<SqlError> erro = UmaLinhaPasso();
            if (!erro)
                return;
            const bool corrida = erro->IsConflict() || Duplicado(*erro);
            if (!corrida) {
                falhas << erro->Text();
                return;
            }
            // Still held by a terminal in the middle of its work: its rows stand.
            if (tentativa >= 4)
                return;
            QThread::msleep(100 * tentativa);
        }
    }

    std::optional<SqlError> UmaLinhaPasso()
    {
        try {
            Transacao tr(logon);
            // GeraID must hold exactly one row: a generator select yields once per row.
            // Touching (or inserting) that row first makes a second terminal starting
            // at the same moment wait here, then step aside.
            const int n = logon.Valor(QStringLiteral("select count(*) from GeraID")).toInt();
            if (n == 0) {
                logon.Executa(QStringLiteral("insert into GeraID (ID) values (1)"));
            } else {
                if (n > 1)
                    logon.Executa(QStringLiteral("delete from GeraID where rdb$db_key <> (select first 1 rdb$db_key from GeraID)"));
                logon.Executa(QStringLiteral("update GeraID set ID = coalesce(ID, 1)"));
            }
            if (logon.Valor(QStringLiteral("select count(*) from EMPRESA")).toInt() == 0) {
                logon.Executa(QStringLiteral("insert into EMPRESA (EMPRESA, SCC4, SCC5, VENDA) values ('', 0, 0, 0)"));
                // A new database (its company row is made only here): the rows the
                // sales take for granted. An existing database is left as it is.
                Semeia();
            }
            if (logon.Valor(QStringLiteral("select count(*) from ESTSALDOCORTE")).toInt() == 0)
                logon.Executa(QStringLiteral("insert into ESTSALDOCORTE (CORTE) values (null)"));
            if (logon.Valor(QStringLiteral("select count(*) from CONTCAIXA")).toInt() == 0)
                logon.Executa(QStringLiteral("insert into CONTCAIXA (ID, CAIXA, NUMEDADOR) values (1, 0, 0)"));
            static const char* const kTamanhos[] = {"FAMILIA", "MEDIA", "GRANDE", "PEQUENA", "BROTO"};
            for (int i = 0; i < 5; ++i) {
                const QString m = QString::number(i + 1);
                if (logon.Valor(QStringLiteral("select first 1 1 from MOEDA where MOEDA = ?"), {m}).isNull())
                    logon.Executa(QStringLiteral("insert into MOEDA (MOEDA, LOCAL) values (?, ?)"),
                                  {m, QLatin1String(kTamanhos[i])});
            }
            tr.Commit();
        } catch (const SqlError& e) {
            return e;
        }
        return std::nullopt;
    }
};

}  // namespace

QStringList AtualizaBanco(TLogon& logon)
{
    Atualizador a(logon);
    a.Executa();
    return a.falhas;
}

namespace Schema {

QStringList Tabelas()
{
    QStringList r;
    for (const Tabela& t : kTabelas)
        r << QLatin1String(t.nome);
    return r;
}

QString Assinatura()
{
    QByteArray all;
    for (const Tabela& t : kTabelas)
        all += QByteArray(t.nome) + t.colunas + t.gerador + QByteArray::number(t.placeholder);
    for (const Indice& i : kIndices)
        all += QByteArray(i.nome) + i.tabela + i.colunas;
    for (const Indice& i : kIndicesUnicos)
        all += QByteArray(i.nome) + i.tabela + i.colunas;
    for (const char* g : kGeradoresExtra)
        all += g;
    all += kTriggerSaldo;
    for (const Alargamento& a : kAlargamentos)
        all += QByteArray(a.tabela) + a.coluna + QByteArray::number(a.tamanho);
    for (const char* m : kMudancaProdutos)
        all += m;
    all += CopiaVendas::Assinatura();
    all += PacotesEstoque::Assinatura();
    all += PacoteProdutos::Assinatura();
    all += SomasCaixa::Assinatura();
    all += DataDaEntrada::Ddl().toLatin1();
    // The first rows of a new database.
    all += "seed:cliente1,formapaga01";
    return QString::number(qHash(all), 16);
}

QStringList Colunas(const QString& tabela)
{
    for (const Tabela& t : kTabelas)
        if (tabela.compare(QLatin1String(t.nome), Qt::CaseInsensitive) == 0)
            return SplitColunas(t.colunas);
    return {};
}

namespace {
// Flushes a file or a folder to the disk, so that a power cut after the move
// finds the whole file under its name.
void Sincroniza(const QString& caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

bool CriaArquivo(const QString& arquivo, const QString& user, const QString& password, bool escritaSincrona,
                 QString* erro)
{
    QString ignorado;
    QString& e = erro ? *erro : ignorado;
    const QString obra = arquivo + QStringLiteral(".criando");
    QFile::remove(obra);  // left by a start killed while it built
    if (!FirebirdFile::Create(obra, user, password, &e))
        return false;
    // The schema goes in without synchronous writes (hundreds of DDL commits); they
    // are switched on before the file takes its name.
    FirebirdFile::SetForcedWrites(obra, user, password, false, nullptr);
    {
        TLogon l;
        if (!l.Conecta(obra, &e))
            return false;
        const QStringList falhas = CriaEsquema(l);
        l.Desconecta();
        if (!falhas.isEmpty()) {
            e = falhas.join(QStringLiteral("; "));
            return false;
        }
    }
    if (escritaSincrona && !FirebirdFile::SetForcedWrites(obra, user, password, true, &e))
        return false;
    if (!FirebirdFile::SetSweepInterval(obra, user, password, 0, &e))
        return false;
    Sincroniza(obra);
    // One step on the same disk: the file is either absent or whole under its name.
    if (std::rename(QFile::encodeName(obra).constData(), QFile::encodeName(arquivo).constData()) != 0) {
        e = QStringLiteral("could not move %1 into place").arg(obra);
        return false;
    }
    Sincroniza(QFileInfo(arquivo).absolutePath());
    return true;
}

}  // namespace Schema
