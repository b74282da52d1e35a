#include "closing/RegistroVenda.h"
#include "closing/ConfereItens.h"
#include "foundation/CashPeriod.h"

#include "foundation/BlocoSql.h"
#include "foundation/Logon.h"
#include "foundation/Pricing.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Relogio.h"

#include <QHash>
#include <QSet>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace {

const QString kJaFechada = QStringLiteral("  Comanda ja foi fechada em outro terminal...  ");
const QString kAlterada =
    QStringLiteral("  Comanda alterada em outro terminal... Confira a conta e feche novamente.  ");
const QString& kCaixaFechado = kCaixaFechadoVenda;
const QString kClienteInvalido = QStringLiteral("    Cliente Não Localizado..       |");
const QString kErro = QStringLiteral("  Venda nao gravada: ");
const QString kPedidoFinalizado = QStringLiteral("  Pedido ja finalizado em outro terminal...  ");
const QString kPedidoAlterado =
    QStringLiteral("  Pedido alterado em outro terminal... Confira o pedido e finalize novamente.  ");

const QString kForaDosLimites =
    QStringLiteral("  Valor negativo ou acima do limite na venda: a venda nao foi gravada  ");
const QString kTotalNegativo = QStringLiteral("  Total a pagar negativo (%1): a venda nao foi gravada  ");
const QString kPagamentoNegativo = QStringLiteral("  Pagamento negativo na forma %1: a venda nao foi gravada  ");
const QString kAlemDoTotal =
    QStringLiteral("  Pagamentos que nao sao em dinheiro passam do total: a venda nao foi gravada  ");
const QString kValorInferior = QStringLiteral("|       Valor informado inferior ao montante da conta      |");
const QString kIncoerente = QStringLiteral("  Os valores da venda nao conferem: a venda nao foi gravada  ");
const QString kQuantidadeItem = QStringLiteral("  Quantidade %1 invalida no item %2: a venda nao foi gravada  ");
const QString kPrecoItem = QStringLiteral("  Preco %1 invalido no item %2: a venda nao foi gravada  ");
const QString kCodigoItem = QStringLiteral("  Codigo %1 invalido no item %2: a venda nao foi gravada  ");
const QString kItemRepetido = QStringLiteral("  Item %1 repetido na venda: a venda nao foi gravada  ");
const QString kItensNaoSomam =
    QStringLiteral("  Os itens somam %1 e o total dos itens e %2: a venda nao foi gravada  ");

// The cash form: the only one the change may leave.
constexpr int kDinheiro = 1;

const QString kInsereRecarq = QStringLiteral("insert into RECARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, "
                                             "VENDEDOR, NFISCAL, CAIXA, TERMINAL, VALOR) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

std::optional<qint64> Inteiro(const QString& s)
{
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString SeisDigitos(const QString& codigo)
{
    const auto n = Inteiro(codigo);
    return n ? QStringLiteral("%1").arg(*n, 6, 10, QLatin1Char('0')) : codigo.trimmed();
}

// ESTFIC.CODIGO, PRODUTOS.CODIGO
constexpr int kTamanhoCodigo = 14;

// Whether the product codes an item writes into its stock card rows fit there: a
// kit's code and a fraction's own are cut to the column as their rows are
// written; a fraction's flavours and a plain item go in whole.
bool CodigosCabem(const ItemVenda& i)
{
    if (i.codigo.startsWith(u'*'))
        return true;
    if (!i.codigo.startsWith(u'/'))
        return i.codigo.size() <= kTamanhoCodigo;
    for (const QString& bruto : SaboresFracao(i.codigo).codigo)
        if (SeisDigitos(bruto).size() > kTamanhoCodigo)
            return false;
    return true;
}

// The sale's money as the recorder takes it, whatever the window computed; empty
// when it may be written. The change row is the payments less the total, so the
// payments must cover the total, and only cash may pass it.
QString RecusaValores(const Venda& v)
{
    using ValoresDigitados::kMaximoFloat;
    using ValoresDigitados::kMaximoNumerico;
    const auto fora = [](const Decimal& d, const Decimal& maximo) { return d < Decimal() || d > maximo; };
    const Totais& t = v.totais;
    Decimal pago, foraDoDinheiro;
    for (const LinhaPagamento& p : v.pagamentos) {
        if (p.valor < Decimal())
            return kPagamentoNegativo.arg(p.cod, 2, 10, QLatin1Char('0'));
        if (p.valor > kMaximoNumerico)
            return kForaDosLimites;
        pago += p.valor;
        if (p.cod != kDinheiro)
            foraDoDinheiro += p.valor;
    }
    for (const Decimal& d : {t.somaItens, t.totalItens, t.servico, t.couvert, t.taxaEntrega, t.adiantamento,
                             t.recebido, t.diferenca, v.consumacaoMinima, pago})
        if (fora(d, kMaximoNumerico))
            return kForaDosLimites;
    if (fora(v.delyTaxa, kMaximoFloat))  // a FLOAT column
        return kForaDosLimites;
    if (QString r = t.RecusaDesconto(); !r.isEmpty())
        return r;
    if (t.totalItens != TotalItens(t.somaItens, v.consumacaoMinima) ||
        t.aPagar != t.totalItens + t.taxaEntrega + t.couvert + t.servico - t.desconto - t.adiantamento)
        return kIncoerente;
    // Below 0 only by an advance above the bill (items deleted after it): the
    // excess goes back as change, like any amount paid beyond the bill.
    if (t.aPagar < Decimal() && t.aPagar + t.adiantamento < Decimal())
        return kTotalNegativo.arg(t.aPagar.Format(2));
    const Decimal falta = t.aPagar - pago;
    if (t.recebido != pago || t.troco != (falta < Decimal()) || t.diferenca != (t.troco ? -falta : falta))
        return kIncoerente;
    if (foraDoDinheiro > std::max(t.aPagar, Decimal()))
        return kAlemDoTotal;
    if (falta > Decimal())
        return kValorInferior;
    return {};
}

QString NomeItem(const ItemVenda& i) { return ValoresDigitados::SemControles(i.nomep).trimmed().left(40); }

// The items as the recorder takes them; empty when they may be written. A counter
// sale's or a delivery order's rows each sell something. A comanda's rows are its
// launches and the negative rows its item deletions add: what an item (code, name,
// price, waiter) sells is the sum of its rows, above 0, or exactly 0 when a launch
// and its deletion cancel out before the item list purged them. Every row keeps
// within the launch's quantity bound and its price within its column, a stored row
// is billed once, and the rows add up, as the window adds them, to the items total.
QString RecusaItens(const Venda& v)
{
    using ValoresDigitados::kMaximoNumerico;
    using ValoresDigitados::kMaximoQuantidade;
    const bool comanda = v.origem == OrigemVenda::Comanda;
    struct Liquido {
        Decimal quant;
        bool lancado = false;  // a row above 0
        const ItemVenda* item = nullptr;
    };
    QHash<QString, Liquido> liquidos;
    QStringList ordem;
    QSet<qint64> ids;  // a comanda's or an order's rows, each billed once
    for (const ItemVenda& i : v.itens) {
        if (v.origem != OrigemVenda::Balcao) {
            if (ids.contains(i.id))
                return kItemRepetido.arg(NomeItem(i));
            ids.insert(i.id);
        }
        if (i.valor < Decimal() || i.valor > kMaximoNumerico)
            return kPrecoItem.arg(i.valor.Format(2), NomeItem(i));
        if (i.quant > kMaximoQuantidade || -i.quant > kMaximoQuantidade || (!comanda && i.quant <= Decimal()))
            return kQuantidadeItem.arg(i.quant.FormatTrim(), NomeItem(i));
        if (!CodigosCabem(i))
            return kCodigoItem.arg(ValoresDigitados::SemControles(i.codigo).trimmed(), NomeItem(i));
        if (!comanda)
            continue;
        const QString chave = QStringList{i.codigo, i.nomep, i.valor.ToSql(), QString::number(i.vend)}.join(u'\x1f');
        Liquido& l = liquidos[chave];
        if (!l.item) {
            ordem << chave;
            l.item = &i;
        }
        l.quant += i.quant;
        l.lancado = l.lancado || i.quant > Decimal();
    }
    for (const QString& chave : ordem) {
        const Liquido& l = liquidos[chave];
        if (l.quant < Decimal() || !l.lancado)
            return kQuantidadeItem.arg(l.quant.FormatTrim(), NomeItem(*l.item));
    }
    const auto soma = SomaItens(ItensTotais(v.itens, v.origem));
    if (!soma)
        return kForaDosLimites;
    if (*soma != v.totais.somaItens)
        return kItensNaoSomam.arg(soma->Format(2), v.totais.somaItens.Format(2));
    return {};
}

// A refusal found while writing: the transaction is rolled back and the
// dialog gets the state and its notice.
struct Recusa {
    ResultadoVenda::Estado estado;
    QString mensagem;
};
// The sale of a receipt number drawn beforehand is already in FATURA.
struct JaGravada {};

QList<QSqlRecord> Le(TLogon& l, const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = l.ExecutaSql(QStringLiteral("RegistroVenda"), sql, valores, QStringLiteral("OPEN"));
    const QSqlRecord forma = l.FormaDasLinhas(q);
    QList<QSqlRecord> r;
    while (q.next()) {
        QSqlRecord linha = forma;
        for (int i = 0; i < linha.count(); ++i)
            linha.setValue(i, q.value(i));
        r << linha;
    }
    if (q.lastError().isValid())
        throw SqlError(q.lastError().text(), sql);
    q.finish();
    return r;
}

// The one row of a select, of a DELETE ... RETURNING or of an EXECUTE BLOCK
// RETURNS: its first `colunas` values (nullopt when none).
std::optional<QVariantList> Uma(TLogon& l, const QString& sql, const QVariantList& valores, int colunas)
{
    return BlocoSql::Uma(l, QStringLiteral("RegistroVenda"), sql, valores, colunas);
}

Decimal Dec(const QSqlRecord& r, const char* campo) { return Decimal::FromVariant(r.value(campo)); }
QVariant D(const Decimal& d) { return SqlDecimal(d); }

struct Produto {
    bool existe = false;
    bool composicao = false;
    bool tamanhos = false;  // sold by size: its items are named with their size
    Decimal valor, custo;
};

struct Componente {
    QString codprod;
    Decimal quant, valor, custo;
};

// Everything the rows of one sale need, written inside the caller's transaction.
using BlocoSql::Bloco;

class Gravador {
public:
    Gravador(TLogon& l, const Venda& v, ResultadoVenda& r) : l_(l), v_(v), r_(r) {}

    void Grava()
    {
        Reivindica();
        if (!Delivery())  // a delivery order's claim draws the number with it
            PeriodoENumero();
        r_.cupom = QStringLiteral("%1").arg(r_.numero, 6, 10, QLatin1Char('0'));
        Recebimentos();
        Fatura();
        Servicos();
        if (Delivery())
            Delific();
        Estoque();
        RemoveItens();
    }

private:
    TLogon& l_;
    const Venda& v_;
    ResultadoVenda& r_;
    QList<Bloco> blocos_{Bloco()};
    QHash<QString, Produto> produtos_;
    QHash<QString, QList<Componente>> kits_;

    QVariantList Carimbo() const { return {r_.caixa, r_.terminal.toInt()}; }
    bool Delivery() const { return v_.origem == OrigemVenda::Delivery; }
    QString ClienteHist() const { return v_.clienteConsultado.isEmpty() ? v_.cliente : v_.clienteConsultado; }
    qint64 Cliente() const { return Inteiro(v_.cliente).value_or(1); }

    // A write of the sale, gathered into the current block.
    void Escreve(const QString& sql, const QVariantList& valores)
    {
        if (blocos_.last().Cheio())
            blocos_ << Bloco();
        blocos_.last().Insere(sql, valores);
    }

    // The comanda is taken (its header deleted and read in one statement) before
    // anything is written: a second terminal finds it gone (or waits for us and
    // then conflicts) and records nothing.
    void Reivindica()
    {
        if (v_.origem == OrigemVenda::Balcao)
            return;
        if (Delivery()) {
            ReivindicaPedido();
            return;
        }
        QVariant id = v_.idCabMesa;
        if (v_.idCabMesa == 0)  // by name: the first header of that comanda (none: the claim takes nothing)
            id = l_.Valor(QStringLiteral("select first 1 ID from CABMESA where MESA = ?"), {v_.mesa});
        const auto cab =
            Uma(l_, QStringLiteral("delete from CABMESA where ID = ? and MESA = ? returning ID, VALOR"), {id, v_.mesa}, 2);
        if (!cab || cab->value(0).isNull())
            throw Recusa{ResultadoVenda::Estado::JaFechada, kJaFechada};
        if (Decimal::FromVariant(cab->value(1)).Rounded(2) != v_.totais.adiantamento)
            throw Recusa{ResultadoVenda::Estado::Alterada, kAlterada};
    }

    // The open period, re-read inside the transaction, and the receipt number
    // drawn with it (only when a period is open), in one statement.
    void PeriodoENumero()
    {
        if (v_.numero > 0) {
            r_.caixa = CashPeriod::Aberto(l_);
            if (r_.caixa <= 0)
                throw Recusa{ResultadoVenda::Estado::CaixaFechado, kCaixaFechado};
            if (l_.Valor(QStringLiteral("select count(*) from FATURA where NOTA = ?"), {v_.numero}).toInt() > 0)
                throw JaGravada{};
            r_.numero = v_.numero;
            return;
        }
        // The period as CashPeriod::Aberto reads it.
        const auto linha = Uma(l_, QStringLiteral("select c.CAIXA, case when c.CAIXA > 0 then gen_id(BORDA, 1) end "
                                                   "from (select first 1 coalesce(CAIXA, 0) CAIXA from CONTCAIXA "
                                                   "order by CAIXA desc) c"),
                                    {}, 2);
        r_.caixa = linha ? linha->value(0).toInt() : 0;
        if (r_.caixa <= 0)
            throw Recusa{ResultadoVenda::Estado::CaixaFechado, kCaixaFechado};
        r_.numero = linha->value(1).toLongLong();
    }

    void Recarq(const QString& duplicata, const QString& nome, const QDate& vencimento, const QDate& baixa,
                const Decimal& valor)
    {
        Escreve(kInsereRecarq,
                   {duplicata, Cliente(), nome.left(30), r_.data, vencimento,
                    baixa.isValid() ? QVariant(baixa) : QVariant(QMetaType::fromType<QDate>()), Delivery() ? 0 : v_.vendedor,
                    r_.numero, r_.caixa, r_.terminal.toInt(), D(valor)});
    }

    void Recebimentos()
    {
        const QString sufixo = QStringLiteral("-") + r_.cupom;
        const QDate vencimento = v_.vencimento.isValid() ? v_.vencimento : r_.data;
        if (v_.totais.adiantamento > Decimal())
            Recarq(v_.pagamentoAnti.left(2) + sufixo, v_.nomeCliente, r_.data, r_.data, v_.totais.adiantamento);
        QList<LinhaPagamento> linhas = v_.pagamentos;
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const LinhaPagamento& a, const LinhaPagamento& b) { return a.cod < b.cod; });
        for (const LinhaPagamento& p : linhas) {
            if (p.valor.IsZero())
                continue;
            const QString dup = QStringLiteral("%1").arg(p.cod, 2, 10, QLatin1Char('0')) + sufixo;
            if (p.bx == QLatin1String("S"))
                Recarq(dup, v_.nomeCliente, vencimento, r_.data, p.valor);
            else
                Recarq(dup, v_.nomeCliente, vencimento.addDays(v_.prazo), QDate(), p.valor);
        }
        // The change leaves the drawer: its row is part of the sale like any other.
        if (v_.totais.troco && v_.totais.diferenca > Decimal())
            Recarq(QStringLiteral("01") + sufixo, v_.legenda, r_.data, r_.data, -v_.totais.diferenca);
    }

    void Fatura()
    {
        if (Delivery()) {
            FaturaPedido();
            return;
        }
        if (v_.origem == OrigemVenda::Balcao) {
            Escreve(QStringLiteral("insert into FATURA (NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, "
                                      "BALCAO) values (?, ?, ?, ?, ?, ?, ?, 1)"),
                       {r_.numero, r_.caixa, r_.data, v_.legenda.left(24), D(v_.totais.somaItens), v_.vendedor,
                        r_.terminal.toInt()});
            return;
        }
        // A name too long for the INTEGER column (a phone number) counts as no number.
        qint64 comanda = Inteiro(v_.mesa).value_or(0);
        if (comanda < 0 || comanda > std::numeric_limits<qint32>::max())
            comanda = 0;
        Escreve(QStringLiteral("insert into FATURA (NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA, "
                                  "DELYENTREGA, DELYTAXA, TERMINAL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r_.numero, r_.caixa, r_.data, v_.legenda.left(24), D(v_.totais.aPagar), v_.vendedor, comanda,
                    v_.delyEntrega, v_.delyTaxa.ToDouble(), r_.terminal.toInt()});
    }

    void Servico(int tipo, const Decimal& valor, const QVariant& codigo)
    {
        Escreve(QStringLiteral("insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, CODIGO, CONTROLE, TERMINAL) "
                                  "values (GEN_ID(OUTROS, 1), ?, ?, ?, ?, ?, ?, ?)"),
                   {r_.data, tipo, r_.caixa, D(valor), codigo, r_.numero, r_.terminal.toInt()});
    }

    void Servicos()
    {
        const Totais& t = v_.totais;
        if (!t.servico.IsZero())
            for (const ParteServico& p : RateiaServico(v_.itens, t.servico))
                Servico(1, p.valor, p.vendedor);
        const QVariant nulo(QMetaType::fromType<int>());
        if (!t.couvert.IsZero())
            Servico(2, t.couvert, nulo);
        // A delivery order always books its fee, 0 included.
        if (!t.taxaEntrega.IsZero() || Delivery())
            Servico(9, t.taxaEntrega, v_.vendedor);
        if (!t.desconto.IsZero())
            Servico(6, t.desconto, nulo);
    }

    // The products of the whole sale in one read instead of one per item; codes
    // not found still get their empty entry, so nothing is read twice. Every code
    // fits PRODUTOS.CODIGO: RecusaItens refused longer ones.
    void LeProdutos()
    {
        QStringList codigos;
        auto junta = [&](const QString& c) {
            if (!c.isEmpty() && !produtos_.contains(c) && !codigos.contains(c))
                codigos << c;
        };
        for (const ItemVenda& i : v_.itens) {
            if (i.codigo.startsWith(u'/')) {
                for (const QString& bruto : SaboresFracao(i.codigo).codigo)
                    junta(SeisDigitos(bruto));
            } else {
                junta(i.codigo.startsWith(u'*') ? i.codigo.mid(1, kTamanhoCodigo) : i.codigo);
            }
        }
        constexpr int kLote = 500;  // Firebird takes at most 1500 values in a list
        for (int de = 0; de < codigos.size(); de += kLote) {
            const QStringList lote = codigos.mid(de, kLote);
            QStringList marcas;
            QVariantList valores;
            for (const QString& c : lote) {
                marcas << QStringLiteral("?");
                valores << c;
                produtos_.insert(c, Produto{});
            }
            for (const QSqlRecord& r :
                 Le(l_, QStringLiteral("select CODIGO, COMPOSICAO, VALOR, CUSTO, VFAMILIA, VGRANDE, VPEQUENA "
                                       "from PRODUTOS where CODIGO in (") +
                            marcas.join(u',') + u')',
                    valores)) {
                // The database compares codes ignoring trailing blanks; so does this.
                const QString achado = r.value("CODIGO").toString().trimmed();
                for (const QString& c : lote) {
                    Produto& p = produtos_[c];
                    if (p.existe || c.trimmed() != achado)  // a code registered twice: its first row
                        continue;
                    p.existe = true;
                    p.composicao = r.value("COMPOSICAO").toString().trimmed() == QLatin1String("S");
                    p.valor = Dec(r, "VALOR");
                    p.custo = Dec(r, "CUSTO");
                    p.tamanhos = PorTamanho(r);
                }
            }
        }
    }

    static bool PorTamanho(const QSqlRecord& r)
    {
        return Dec(r, "VFAMILIA") > Decimal() || Dec(r, "VGRANDE") > Decimal() || Dec(r, "VPEQUENA") > Decimal();
    }

    const Produto& LeProduto(const QString& codigo)
    {
        auto it = produtos_.find(codigo);
        if (it != produtos_.end())
            return *it;
        Produto p;
        if (codigo.size() > kTamanhoCodigo)  // a fraction's own code: no product has it
            return *produtos_.insert(codigo, p);
        const auto r =
            Le(l_, QStringLiteral("select COMPOSICAO, VALOR, CUSTO, VFAMILIA, VGRANDE, VPEQUENA from PRODUTOS "
                                  "where CODIGO = ?"),
               {codigo});
        if (!r.isEmpty()) {
            p.existe = true;
            p.composicao = r[0].value("COMPOSICAO").toString().trimmed() == QLatin1String("S");
            p.valor = Dec(r[0], "VALOR");
            p.custo = Dec(r[0], "CUSTO");
            p.tamanhos = PorTamanho(r[0]);
        }
        return *produtos_.insert(codigo, p);
    }

    // The components of every kit of the sale in one read.
    void LeKits()
    {
        QStringList codigos;
        for (auto it = produtos_.cbegin(); it != produtos_.cend(); ++it)
            if (it->existe && it->composicao && !kits_.contains(it.key()))
                codigos << it.key();
        constexpr int kLote = 500;
        for (int de = 0; de < codigos.size(); de += kLote) {
            const QStringList lote = codigos.mid(de, kLote);
            QVariantList valores;
            for (const QString& c : lote) {
                valores << c;
                kits_.insert(c, {});
            }
            const QString marcas = QStringList(lote.size(), QStringLiteral("?")).join(u',');
            for (const QSqlRecord& r :
                 Le(l_, QStringLiteral("select k.CODIGO, k.CODPROD, k.QUANT, p.VALOR, p.CUSTO from KITPROD k "
                                       "left join PRODUTOS p on p.CODIGO = k.CODPROD where k.CODIGO in (") +
                            marcas + QStringLiteral(") order by k.ID"),
                    valores)) {
                const QString kit = r.value("CODIGO").toString().trimmed();
                for (const QString& c : lote)
                    if (c.trimmed() == kit)
                        kits_[c] << Componente{r.value("CODPROD").toString(), Dec(r, "QUANT"), Dec(r, "VALOR"),
                                               Dec(r, "CUSTO")};
            }
        }
    }

    const QList<Componente>& LeKit(const QString& codigo)
    {
        auto it = kits_.find(codigo);
        if (it != kits_.end())
            return *it;
        QList<Componente> c;
        for (const QSqlRecord& r :
             Le(l_, QStringLiteral("select k.CODPROD, k.QUANT, p.VALOR, p.CUSTO from KITPROD k "
                                   "left join PRODUTOS p on p.CODIGO = k.CODPROD where k.CODIGO = ? order by k.ID"),
                {codigo}))
            c << Componente{r.value("CODPROD").toString(), Dec(r, "QUANT"), Dec(r, "VALOR"), Dec(r, "CUSTO")};
        return *kits_.insert(codigo, c);
    }

    // One ESTFIC row; every row of the sale carries the order, waiter, customer and stamp.
    void Estfic(const QString& codigo, const QString& historico, const Decimal& saida, const Decimal& valor,
                bool nota, int vendedor, const std::optional<Decimal>& custo = std::nullopt)
    {
        Escreve(QStringLiteral("insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, CUSTO, NFISCAL, "
                                  "PEDIDO, VENDEDOR, CLIENTE, CAIXA, TERMINAL) "
                                  "values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r_.data, codigo, historico.left(120), D(saida), D(valor),
                    custo ? QVariant(custo->ToDouble()) : QVariant(QMetaType::fromType<double>()),
                    nota ? QVariant(r_.numero) : QVariant(QMetaType::fromType<qint64>()), r_.numero, vendedor,
                    Cliente(), r_.caixa, r_.terminal.toInt()});
    }

    void Estoque()
    {
        const Totais& t = v_.totais;
        const QString cli = ClienteHist();
        const bool entrega = t.taxaEntrega > Decimal() || Delivery();
        LeProdutos();
        LeKits();
        if (v_.consumacaoMinima > Decimal() && v_.consumacaoMinima > t.somaItens) {
            const QString h = (entrega ? QStringLiteral("#DELIvery  Cli: ") : QStringLiteral("Cli: ")) + cli +
                              QStringLiteral("   Consumacao ");
            Estfic(QStringLiteral("1"), h.left(29), Decimal(), v_.consumacaoMinima - t.somaItens, true,
                   v_.itens.isEmpty() ? 0 : v_.itens.last().vend);
        }
        for (const ItemVenda& i : v_.itens) {
            const QString valorTexto = i.valor.FormatTrim();
            const QString codigo = i.codigo.startsWith(u'*') ? i.codigo.mid(1, kTamanhoCodigo) : i.codigo;
            const Produto& p = LeProduto(codigo);
            bool feito = false;
            if (p.existe && p.composicao) {
                const Decimal valorKit = p.valor;
                for (const Componente& c : LeKit(codigo))
                    Estfic(c.codprod, (QStringLiteral("Cli: ") + cli + QStringLiteral("   Valor: ") + valorTexto).left(29),
                           c.quant * i.quant, valorKit, false, i.vend);
                Estfic(codigo, i.nomep.left(29), i.quant, i.valor, true, i.vend);
                feito = true;
            }
            if (i.codigo.startsWith(u'/')) {
                Fracao(i, cli, valorTexto, entrega);
                feito = true;
            }
            // A counter sale names itself unless a comanda closing of this run said otherwise.
            const bool avulsa = v_.origem == OrigemVenda::Balcao && v_.vendaBalcao != QLatin1String("S");
            // An item sold by size keeps the name it was launched with, its size in
            // it, as fractions and kits keep theirs: the cash report tells sizes
            // apart by it, whatever the size prices are later.
            if (!feito)
                Estfic(i.codigo,
                       p.tamanhos ? i.nomep
                       : avulsa   ? (QStringLiteral("Venda Balcao Valor: ") + valorTexto).left(29)
                                  : (QStringLiteral("Cli: ") + cli + QStringLiteral("   Valor: ") + valorTexto).left(29),
                       i.quant, i.valor, true, i.vend);
        }
    }

    void Fracao(const ItemVenda& i, const QString& cli, const QString& valorTexto, bool entrega)
    {
        const Sabores s = SaboresFracao(i.codigo);
        int n = 0;
        for (const QString& c : s.codigo)
            n += c.trimmed().isEmpty() ? 0 : 1;
        static const Decimal partes[] = {Decimal::FromInt(1), Decimal::FromInt(1), Decimal::FromMilli(500),
                                         Decimal::FromMilli(330), Decimal::FromMilli(250)};
        const Decimal parte = partes[qBound(0, n, 4)];
        // ESTFIC.CODIGO holds 14 characters, a fraction code up to 30: the flavour
        // rows below carry the stock, this row the sale.
        Estfic(i.codigo.left(kTamanhoCodigo), i.nomep, i.quant, i.valor, true, i.vend);
        QString texto;
        if (v_.vendaBalcao != QLatin1String("S"))
            texto = QStringLiteral("Venda Balcao Valor: ") + valorTexto;
        else if (!entrega)
            texto = QStringLiteral("Cli: ") + cli + QStringLiteral("   Valor: ") + valorTexto;
        else
            texto = QStringLiteral("#DELIvery ") + i.nomep;
        for (const QString& bruto : s.codigo) {
            const QString codigo = SeisDigitos(bruto);
            if (codigo.isEmpty())
                continue;
            const Produto& p = LeProduto(codigo);
            if (p.existe && p.composicao) {
                const QString h = QStringLiteral("Cli: ") + cli + QStringLiteral("Cx:") + QString::number(r_.caixa) +
                                  QStringLiteral(" Valor:") + valorTexto;
                for (const Componente& c : LeKit(codigo))
                    Estfic(c.codprod, h.left(Delivery() ? 100 : 29), c.quant * i.quant * parte, c.valor, false, i.vend, c.custo);
            } else {
                Estfic(codigo, texto.left(29), i.quant * parte, i.valor, false, i.vend,
                       p.existe ? std::optional<Decimal>(p.custo) : std::nullopt);
            }
        }
    }

    // ---- Delivery orders: the rows only they write.

    // One statement checks the customer, claims the order row and draws the
    // receipt number from the open period. The order row goes first: a terminal
    // finalizing the same order waits here and then finds it gone (its count 0),
    // and an item confirmed meanwhile on the order makes the removal count differ.
    void ReivindicaPedido()
    {
        const auto r = Uma(l_,
                           QStringLiteral("execute block (ID_PEDIDO bigint = ?, COD_CLIENTE bigint = ?) returns (CADASTRADO "
                                          "integer, RECLAMADO integer, PERIODO integer, NUMERO bigint) as\n"
                                          "begin\n"
                                          "CADASTRADO = 1;\n"
                                          "if (COD_CLIENTE <> 1) then select count(*) from CLIENTES where CODIGO = : COD_CLIENTE "
                                          "into : CADASTRADO;\n"
                                          "RECLAMADO = 0;\n"
                                          "if (CADASTRADO > 0) then begin\n"
                                          "delete from DELIPED where ID = : ID_PEDIDO;\n"
                                          "RECLAMADO = row_count;\n"
                                          "end\n"
                                          "select first 1 coalesce(CAIXA, 0) from CONTCAIXA order by CAIXA desc "
                                          "into : PERIODO;\n"
                                          "PERIODO = coalesce(PERIODO, 0);\n"
                                          "if (PERIODO > 0) then NUMERO = gen_id(BORDA, 1);\n"
                                          "suspend;\n"
                                          "end"),
                           {v_.idPedido, Cliente()}, 4);
        if (!r || r->value(0).toInt() == 0)
            throw Recusa{ResultadoVenda::Estado::ClienteInvalido, kClienteInvalido};
        if (r->value(1).toInt() != 1)
            throw Recusa{ResultadoVenda::Estado::JaFechada, kPedidoFinalizado};
        r_.caixa = r->value(2).toInt();
        if (r_.caixa <= 0)
            throw Recusa{ResultadoVenda::Estado::CaixaFechado, kCaixaFechado};
        r_.numero = r->value(3).toLongLong();
    }

    // The note holds the items without the fee; COMANDA the receipt number.
    void FaturaPedido()
    {
        Escreve(QStringLiteral("insert into FATURA (NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA, "
                                  "DELYENTREGA, DELYTAXA, TERMINAL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r_.numero, r_.caixa, r_.data, v_.legenda.left(24), D(v_.totais.somaItens), v_.vendedor,
                    r_.numero, v_.delyEntrega, v_.delyTaxa.ToDouble(), r_.terminal.toInt()});
    }

    // The deliverer's ledger row: the items delivered and the amount collected.
    void Delific()
    {
        Escreve(QStringLiteral("insert into DELIFIC (ID, CODIGO, DATA, VALORENTREGA, COMISSAO) "
                                  "values (GEN_ID(DELIFIC, 1), ?, ?, ?, ?)"),
                   {v_.delyEntrega, r_.data, D(v_.totais.somaItens), D(v_.totais.somaItens + v_.totais.taxaEntrega)});
    }

    // The rows billed leave by their IDs, in one statement at the end of the last
    // block, which answers how many it removed and how many the comanda (or order)
    // still holds: every item billed, and no other, must be there, and none may be
    // left behind - an item launched after the bill was read refuses the sale, which
    // the cashier then closes again with it. A delivery order's items take their
    // add-ons along; the kitchen-monitor rows go with the last item.
    void RemoveItens()
    {
        if (v_.origem == OrigemVenda::Balcao) {
            for (Bloco& b : blocos_)
                if (!b.Vazio())
                    b.Executa(l_);
            return;
        }
        for (qsizetype i = 0; i + 1 < blocos_.size(); ++i)
            blocos_[i].Executa(l_);
        Bloco& b = blocos_.last();
        const QString mesa = b.Parametro(Delivery() ? v_.mesa.trimmed() : v_.mesa);
        QStringList ids;  // each once: RecusaItens refused a row listed twice
        for (const ItemVenda& i : v_.itens)
            ids << b.Parametro(i.id);
        QString psql = QStringLiteral("APAGADOS = 0;\n");
        // A list holds at most 1500 values: longer ones are removed in parts.
        constexpr int kLote = 1000;
        for (qsizetype de = 0; de < ids.size(); de += kLote) {  // no items: nothing to remove
            const QString lote = ids.mid(de, kLote).join(u',');
            if (Delivery())
                psql += QStringLiteral("delete from ACOMPMESA where IDMESA in (%1);\n").arg(lote);
            psql += QStringLiteral("delete from MESA where MESA = %1 and ID in (%2);\nAPAGADOS = APAGADOS + row_count;\n")
                        .arg(mesa, lote);
        }
        psql += QStringLiteral("select count(*) from MESA where MESA = %1 into : RESTO;\n").arg(mesa);
        if (Delivery())
            psql += QStringLiteral("delete from COZINHA2 where MESA = %1;\n").arg(mesa);
        else if (v_.limpaCozinha)
            psql += QStringLiteral("delete from COZINHA2 where MESA = %1;\n")
                        .arg(b.Parametro(v_.mesa.trimmed().isEmpty() ? QStringLiteral("0") : v_.mesa.trimmed()));
        psql += QStringLiteral("suspend;\n");
        b.Codigo(psql);
        const QVariantList r = b.Executa(l_, QStringLiteral("APAGADOS integer, RESTO integer"), 2);
        if (r.value(0).toInt() != v_.itens.size() || r.value(1).toInt() != 0)
            throw Recusa{ResultadoVenda::Estado::Alterada, Delivery() ? kPedidoAlterado : kAlterada};
    }
};

// The free texts a sale copies into FATURA, RECARQ and ESTFIC, without the control
// codes that names stored before the rule (or by another program) may hold.
Venda TextosLimpos(Venda v)
{
    using ValoresDigitados::SemControles;
    v.legenda = SemControles(v.legenda);
    v.nomeCliente = SemControles(v.nomeCliente);
    for (ItemVenda& i : v.itens)
        i.nomep = SemControles(i.nomep);
    return v;
}

// Whether the comanda's header is still stored, as committed now (outside the
// transaction that conflicted); a failed read counts as closed.
bool ComandaAberta(const Venda& v, TLogon& l)
{
    try {
        return !l.LeCorrente(QStringLiteral("select first 1 ID from CABMESA where MESA = ?"), {v.mesa}, 1).isEmpty();
    } catch (const SqlError&) {
        return false;
    }
}

}  // namespace

QList<ItemTotal> ItensTotais(const QList<ItemVenda>& itens, OrigemVenda origem)
{
    QList<ItemTotal> r;
    for (const ItemVenda& i : itens)
        r << ItemTotal{i.quant, i.valor,
                       origem == OrigemVenda::Comanda ? GrupoCupom(i.codigo, i.nomep, i.quant, i.valor) : QString()};
    return r;
}

namespace {
QString TerminalVenda(const QString& terminal)
{
    const auto t = Inteiro(terminal);
    return t && *t > 0 ? QString::number(*t) : QStringLiteral("1");
}
}  // namespace

qint64 DevolveAntecipado(const DevolucaoAntecipado& d, TLogon& logon)
{
    const qint64 numero = logon.Valor(QStringLiteral("select gen_id(BORDA, 1) from RDB$DATABASE")).toLongLong();
    const QString sufixo = QStringLiteral("-%1").arg(numero, 6, 10, QLatin1Char('0'));
    const QDate data = d.data.isValid() ? d.data : Relogio::Hoje();
    const QString nome = (d.mesa + QStringLiteral(" - Comanda excluida")).left(30);
    const int terminal = TerminalVenda(d.terminal).toInt();
    for (const auto& [duplicata, valor] : {std::pair{d.pagamentoAnti.left(2) + sufixo, d.valor},
                                           std::pair{QStringLiteral("01") + sufixo, -d.valor}})
        logon.Executa(kInsereRecarq, {duplicata, d.cliente, nome, data, data, data, d.vendedor, numero, d.caixa,
                                      terminal, D(valor)});
    return numero;
}

ResultadoVenda RegistraVenda(const Venda& venda) { return RegistraVenda(venda, *Logon); }

ResultadoVenda RegistraVenda(const Venda& venda, TLogon& logon)
{
    ResultadoVenda r;
    r.terminal = TerminalVenda(venda.terminal);
    r.data = venda.data.isValid() ? venda.data : Relogio::Hoje();
    try {
        const auto lido = Inteiro(venda.cliente);
        if (!lido)
            throw Recusa{ResultadoVenda::Estado::ClienteInvalido, kClienteInvalido};
        const qint64 cliente = lido.value();
        if (QString recusa = RecusaValores(venda); !recusa.isEmpty())
            throw Recusa{ResultadoVenda::Estado::Recusada, recusa};
        if (QString recusa = RecusaItens(venda); !recusa.isEmpty())
            throw Recusa{ResultadoVenda::Estado::Recusada, recusa};
        Transacao t(logon);
        // Read in the sale's own snapshot: a billed row changed after this read
        // makes the removal conflict instead of recording the old figures.
        if (const ConferenciaItens c = ConfereItens(venda, logon); !c.Ok())
            throw Recusa{c.falha == ConferenciaItens::Falha::DifereDoLancado ? ResultadoVenda::Estado::Alterada
                                                                            : ResultadoVenda::Estado::Recusada,
                         c.mensagem};
        // The consumer (1) needs no register row; any other code must name a customer
        // (a delivery order's claim asks it in its own statement).
        if (cliente != 1 && venda.origem != OrigemVenda::Delivery &&
            logon.Valor(QStringLiteral("select count(*) from CLIENTES where CODIGO = ?"), {cliente}).toInt() == 0)
            throw Recusa{ResultadoVenda::Estado::ClienteInvalido, kClienteInvalido};
        Gravador(logon, TextosLimpos(venda), r).Grava();
        t.Commit();
        r.estado = ResultadoVenda::Estado::Gravada;
    } catch (const JaGravada&) {
        r.estado = ResultadoVenda::Estado::Gravada;
        r.jaGravada = true;
        r.numero = venda.numero;
        r.cupom = QStringLiteral("%1").arg(venda.numero, 6, 10, QLatin1Char('0'));
    } catch (const Recusa& e) {
        r.estado = e.estado;
        r.mensagem = e.mensagem;
    } catch (const SqlError& e) {
        r.estado = e.IsConflict() ? ResultadoVenda::Estado::JaFechada : ResultadoVenda::Estado::Erro;
        const QString& jaFechada = venda.origem == OrigemVenda::Delivery ? kPedidoFinalizado : kJaFechada;
        r.mensagem = e.IsConflict() ? jaFechada : kErro + e.Text();
        // A comanda another terminal changed (an item launched or deleted, an
        // advance taken) while this closing ran is still open: it was not closed.
        if (e.IsConflict() && venda.origem == OrigemVenda::Comanda && ComandaAberta(venda, logon)) {
            r.estado = ResultadoVenda::Estado::Alterada;
            r.mensagem = kAlterada;
        }
    }
    if (!r.Ok()) {
        r.numero = 0;
        r.cupom.clear();
    }
    return r;
}

QList<ParteServico> RateiaServico(const QList<ItemVenda>& itens, const Decimal& servico)
{
    QMap<QString, std::pair<int, Decimal>> porVendedor;  // ordered by the code as text
    Decimal total;
    for (const ItemVenda& i : itens) {
        const Decimal v = Decimal::LineValue(i.quant, i.valor);
        auto& p = porVendedor[QString::number(i.vend)];
        p.first = i.vend;
        p.second += v;
        total += v;
    }
    if (porVendedor.isEmpty() || total.IsZero())
        return {ParteServico{0, servico}};
    QList<ParteServico> r;
    Decimal repartido;
    for (const auto& [vend, soma] : porVendedor) {
        const Decimal parte = (servico * soma / total).Rounded(2);
        r << ParteServico{vend, parte};
        repartido += parte;
    }
    r.last().valor += servico - repartido;
    return r;
}
