/*
 * Builds a counter sale in memory and turns it into printed text and a sale ready for the shared
 * recorder. MontaItem checks the typed fields and yields an item, plus a kitchen queue row when
 * the kitchen field is neither "0" nor empty. TabMesa keeps both lists and links each queue row to
 * its item through a counter, so Remove drops exactly that pair. CalculaSaldo feeds the panel, the
 * receipt and MontaVendaBalcao alike, so the balance and change are worked out the same way
 * everywhere. The ticket and receipt builders each start their ImpTexto with IniciaTexto, and
 * ImprimeCozinhaBalcao routes one ticket per kitchen number to a printer or to the kitchen monitor
 * table.
 */
#include "service/VendaBalcao.h"

#include "closing/Cupom.h"
#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Relogio.h"
#include "service/Cozinha.h"
#include "foundation/Pricing.h"
#include "foundation/ProductCode.h"
#include "foundation/ValoresDigitados.h"
#include "service/Lancamento.h"

namespace Balcao {

namespace {

QString Momento(const QDateTime& agora)
{
    // An invalid QDateTime, such as a default one, stands for "now", so callers may leave agora
    // unset. The result is the date, two spaces, a dash, two spaces and HH:mm:ss.
    const QDateTime m = agora.isValid() ? agora : Relogio::Agora();
    return PtBr::FormatDate(m.date()) + QStringLiteral("  -  ") + m.time().toString(QStringLiteral("HH:mm:ss"));
}

// The text in pieces of 35 characters: the first as it stands, each further one
// from the rest trimmed, until nothing is left.
void Pedacos35(ImpTexto& t, const QString& texto)
{
    // Nothing is added for an empty text, but a text of only blanks still adds its first piece.
    if (texto.isEmpty())
        return;
    t.Add(texto.left(35));
    // Example: for 80 characters the first piece is characters 0–34. The rest from 35 is trimmed
    // and cut to 35, and the same is done again with what remains. Blanks left at each cut are
    // dropped, so a continued line never starts with a space.
    for (QString resto = texto.mid(35).trimmed(); !resto.isEmpty(); resto = resto.mid(35).trimmed())
        t.Add(resto.left(35));
}

// A name of up to 111 characters in lines of 37.
void Pedacos37(ImpTexto& t, const QString& nome)
{
    // The first line is always added, even for an empty name, and characters beyond 111 are
    // dropped.
    t.Add(nome.left(37));
    if (nome.size() > 37)
        t.Add(nome.mid(37, 37));
    if (nome.size() > 74)
        t.Add(nome.mid(74, 37));
}

// The width used on the receipt for the discount, payment and balance amounts.
QString Valor12(const Decimal& d) { return AlinhaDireita(QStringLiteral("######0.00"), 12, d); }

}  // namespace

// ---- Item list ------------------------------------------------------------------

QString MensagemProdutoNaoSelecionado()
{
    return QStringLiteral("|             Produto não selecionado           |");
}
QString MensagemCodigoLongo()
{
    return QStringLiteral("|   Codigo com mais de 14 caracteres: não cabe no estoque...   |");
}

QString FracaoCompacta(const QString& codigo)
{
    // Only codes that open with "/" are fractions. Any other code comes back unchanged.
    if (!codigo.startsWith(u'/'))
        return codigo;
    const Sabores s = SaboresFracao(codigo);
    QString r = QStringLiteral("/");
    for (const QString& sabor : s.codigo) {
        if (sabor.isEmpty())
            continue;
        qint64 n = 0;
        // A flavour made of digits is rewritten as its number, so "000101" becomes "101". A
        // flavour that is not a non-negative whole number keeps its text, and empty flavours are
        // skipped.
        r += (EhInteiro(sabor, &n) && n >= 0 ? QString::number(n) : sabor) + u'/';
    }
    // When no flavour was added, r is only "/" and the original code is returned.
    return r.size() > 1 ? r : codigo;
}

QString CodigoEstoque(const QString& codigo)
{
    // Only one leading "*" is removed: "*KIT1" gives "KIT1".
    return codigo.startsWith(u'*') ? codigo.mid(1) : codigo;
}

ItemMontado MontaItem(const EntradaItem& e)
{
    // The checks run in a fixed order and the first refusal wins: code, length, quantity, price,
    // then a fraction or label priced at zero. A refused result keeps a default item and no queue
    // row, and Ok() is false because mensagem is set.
    ItemMontado m;
    const QString codigo = e.codigo.trimmed();
    if (codigo.isEmpty()) {
        m.mensagem = MensagemProdutoNaoSelecionado();
        return m;
    }
    // The length is measured without the kit's "*", so a kit code of 15 characters including the
    // "*" still fits.
    if (CodigoEstoque(codigo).size() > kTamanhoCodigoEstoque) {
        m.mensagem = MensagemCodigoLongo();
        return m;
    }
    // The comanda page's quantity rule: a negative quantity lowered the sale
    // without the item removal's supervisor, and 999999999 was taken as typed.
    const std::optional<Decimal> quant = QuantidadeDigitada(QStringLiteral("Quantidade"), e.quantidade, &m.mensagem);
    if (!quant) {
        // The quantity helper has already written its notice into mensagem; campo only names the
        // field it is about.
        m.campo = CampoRecusado::Quantidade;
        return m;
    }
    const std::optional<Decimal> valor = PrecoDigitado(QStringLiteral("Valor"), e.valor, &m.mensagem);
    if (!valor) {
        m.campo = CampoRecusado::Valor;
        return m;
    }
    // A zero price is allowed for plain products and kits. Only fractions and weighed labels are
    // refused at zero.
    if (valor->IsZero() && e.tipo == TipoItem::Fracao) {
        m.mensagem = MensagemFracaoSemPreco();
        return m;
    }
    if (valor->IsZero() && e.tipo == TipoItem::Etiqueta) {
        m.mensagem = MensagemEtiquetaSemPreco(codigo);
        return m;
    }
    ItemBalcao& i = m.item;
    i.Mesa = e.mesa;
    i.Codigo = codigo;
    i.Cozinha = e.cozinha.trimmed();
    i.NomeP = e.comTamanhos ? NomeComTamanho(e.tamanho, e.nome, QStringLiteral("-")) : e.nome;
    i.Quant = *quant;
    // The complement reaches the kitchen ticket and the receipt: no control codes.
    i.Complemento = ValoresDigitados::SemControles(e.complemento);
    i.Valor = *valor;
    // Both "0" and an empty kitchen field mean no kitchen, so no queue row is made.
    if (i.Cozinha != QLatin1String("0") && !i.Cozinha.isEmpty()) {
        ItemFilaCozinha f;
        // The queue text starts with the quantity without needless decimals and a blank; a
        // quantity of 2 gives "2 " before the name. ImprimeCozinhaBalcao relies on that first
        // blank to find the name.
        const QString q = PtBr::FormatFloat(u"0.##", *quant);
        f.Produto = q + u' ' + i.NomeP;
        f.obs1 = i.Complemento;
        f.Cozinha = i.Cozinha;
        f.Codigo = codigo;
        f.Quant = *quant;
        m.fila = f;
    }
    return m;
}

Decimal TabMesa::Total() const
{
    // Sums each row's Tot(), so this total matches the sum that MontaCupomBalcao prints.
    Decimal t;
    for (const ItemBalcao& i : itens)
        t += i.Tot();
    return t;
}

void TabMesa::Adiciona(const ItemMontado& m)
{
    // The item is appended even when it has no queue row; its Fila then stays 0.
    itens << m.item;
    if (!m.fila)
        return;
    // ultimaFila_ only grows, across Remove and Esvazia too, so a link number is never reused. The
    // item's Fila and the queue row's Item carry the same number, and Remove follows that link.
    itens.last().Fila = ++ultimaFila_;
    fila << *m.fila;
    fila.last().Item = ultimaFila_;
}

void TabMesa::Remove(int linha)
{
    // An index out of range is ignored.
    if (linha < 0 || linha >= itens.size())
        return;
    const int ligada = itens[linha].Fila;
    // Queue rows are removed by their link, not by equal content, so an identical row queued for
    // another item stays.
    if (ligada != 0)
        fila.removeIf([ligada](const ItemFilaCozinha& f) { return f.Item == ligada; });
    itens.removeAt(linha);
}

void TabMesa::Esvazia()
{
    itens.clear();
    fila.clear();
}

QString TextoTotal(const Decimal& total) { return AlinhaDireita(QStringLiteral("##0.00"), 12, total); }

// ---- Counter files --------------------------------------------------------------

QString SorteiaNumeroVenda()
{
    // A missing, empty or non-numeric file reads as 0, so the first number is AV000001. Only the
    // whole part of the stored number is used before one is added.
    const std::optional<Decimal> lido = Decimal::ParseAny(LeConfig(kAvulsoIni, 0).trimmed());
    const qint64 n = (lido ? lido->Whole() : 0) + 1;
    // The new number is written back before it is returned, so each call moves the counter on.
    GravaConfig(kAvulsoIni, {QString::number(n)});
    // The number is padded to six digits with zeros. A number above 999999 grows wider instead of
    // being cut.
    return QStringLiteral("AV") + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

void GravaSenha(const QString& texto)
{
    // Anything Inteiro cannot read, an empty field included, is stored as 0.
    const std::optional<int> n = Inteiro(texto);
    GravaConfig(kSenhaIni, {n ? QString::number(*n) : QStringLiteral("0")});
}

// ---- Payments, discount and change -------------------------------------------------

Saldo CalculaSaldo(const Decimal& compra, const Decimal& desconto, const QList<LinhaPagamento>& pagamentos)
{
    Saldo s;
    for (const LinhaPagamento& p : pagamentos)
        s.recebido += p.valor;
    // Example: a purchase of 50.00, payments of 30.00 and 30.00 and a discount of 5.00 give
    // -15.00, so troco is true and valor is 15.00. A balance of exactly zero counts as a shortfall
    // of 0 and is labelled "Falta".
    const Decimal saldo = compra - s.recebido - desconto;
    s.troco = saldo < Decimal();
    s.valor = s.troco ? -saldo : saldo;
    return s;
}

std::optional<Decimal> DescontoPercentual(const Decimal& compra, const QString& percentual)
{
    // Text that is no number gives nullopt so the screen can refuse it. Otherwise the Decimal
    // overload computes the discount.
    const std::optional<Decimal> p = Decimal::ParseAny(percentual.trimmed());
    if (!p)
        return std::nullopt;
    return DescontoPercentual(compra, *p);
}

Decimal DescontoPercentual(const Decimal& compra, const Decimal& percentual)
{
    // Multiplying before dividing keeps full precision until the one rounding to cents: 123.45 at
    // 10 percent is 12.345 before rounding to two places.
    return (compra * percentual / Decimal::FromInt(100)).Rounded(2);
}

QString TextoSaldo(const Decimal& valor) { return AlinhaDireita(QStringLiteral("##0.00"), 12, valor); }

// ---- Per-item tickets -------------------------------------------------------------

void TicketItemVenda(ImpTexto& t, const TicketItem& d)
{
    // Each call builds one copy, and ImprimeTicketsItem calls it once per copy.
    IniciaTexto(t);
    t.Add(QStringLiteral("CONTROLE VENDA"));
    t.Add(d.empresa);
    t.Add(Momento(d.agora));
    if (!d.cliente.trimmed().isEmpty())
        t.Add(d.cliente.toUpper());
    t.Add(QString(36, u'='));
    t.Add(QStringLiteral("QUANT  DESCRICAO          "));
    t.Add(QString(36, u'='));
    // With sizes, the line is the quantity "1" padded to five columns and then the sized name,
    // because each copy stands for one unit. Without sizes, only the name is printed.
    t.Add(d.comTamanhos ? CompletaEspacos(QStringLiteral("1"), 5) + NomeComTamanho(d.tamanho, d.nome, QStringLiteral(" "))
                        : d.nome);
    Pedacos35(t, d.complemento);
    // Blank lines as many as LinhasAvanco returns feed the paper after the ticket.
    for (int i = 0, n = LinhasAvanco(); i < n; ++i)
        t.Add(QString());
}

int CopiasTicket(const Decimal& quantidade)
{
    // Example: 2.4 gives 2 copies. After rounding, 0 or less gives no copy, and anything above
    // 1000 gives 1000.
    const qint64 n = quantidade.Rounded(0).Whole();
    return n > 0 ? int(qMin<qint64>(n, 1000)) : 0;
}

bool ImprimeTicketsItem(const TicketItem& d, const Decimal& quantidade)
{
    // The loop stops at the first failed copy, and false is returned. The remaining copies are not
    // tried.
    for (int i = 0, n = CopiasTicket(quantidade); i < n; ++i) {
        ImpTexto t;
        TicketItemVenda(t, d);
        if (DirecionaImpressao(t, Impressora::Cozinha1) == ResultadoImpressao::Falhou)
            return false;
    }
    return true;
}

// ---- Kitchen tickets ------------------------------------------------------------------

void TicketCozinhaBalcao(ImpTexto& t, const CabecalhoBalcao& c, const QList<ItemFilaCozinha>& itens)
{
    IniciaTexto(t);
    t.Add(QStringLiteral("*******  Controle Cozinha  ********"));
    t.Add(Centraliza(c.empresa));
    t.Add(Tracos());
    if (!c.cliente.trimmed().isEmpty())
        t.Add(c.cliente.toUpper());
    t.Add(QStringLiteral("SENHA.:") + c.senha);
    t.Add(QStringLiteral("COMANDA/MESA.:") + c.venda);
    t.Add(Momento(c.agora));
    t.Add(QString(36, u'='));
    t.Add(QStringLiteral("QTD   DESCRICAO   "));
    t.Add(QString(36, u'='));
    for (const ItemFilaCozinha& i : itens) {
        // The quantity-and-name text wraps to at most three lines of 37 and the complement to
        // pieces of 35. A blank line separates the items.
        Pedacos37(t, i.Produto);
        Pedacos35(t, i.obs1);
        t.Add(QString());
    }
    t.Add(QString(36, u'-'));
    AvancoPapel(t);
}

QStringList ImprimeCozinhaBalcao(const CabecalhoBalcao& c, const QList<ItemFilaCozinha>& fila, int caixa,
                                 TLogon& logon)
{
    QStringList avisos;
    // One time string is used for every monitor row written in this call.
    const QString hora = HoraCozinha(c.agora.isValid() ? c.agora : Relogio::Agora());
    // Only kitchen numbers 1 to 5 are sent. A queue row with any other kitchen text never reaches
    // a printer or the monitor.
    for (int numero = 1; numero <= 5; ++numero) {
        QList<ItemFilaCozinha> itens;
        // The kitchen field is compared trimmed, so " 2" goes to kitchen 2.
        for (const ItemFilaCozinha& i : fila)
            if (i.Cozinha.trimmed() == QString::number(numero))
                itens << i;
        if (itens.isEmpty())
            continue;
        ImpTexto t;
        TicketCozinhaBalcao(t, c, itens);
        // Number 5 uses printer 1 as its first destination; the copy for printer 2 is sent further
        // down.
        const Impressora primeira = ImpressoraCozinha(numero == 5 ? 1 : numero);
        const QString destino = LeConfig(Config::Setup, LinhaDestino(primeira)).trimmed();
        // A monitor destination writes rows instead of printing. All rows of this kitchen share
        // one transaction, and an SqlError becomes a notice instead of stopping the other
        // kitchens.
        if (ClassificaDestino(destino, true) == Destino::MonitorCozinha) {
            try {
                Transacao tr(logon);
                for (const ItemFilaCozinha& i : itens) {
                    // Produto is the quantity, a blank and the name, as MontaItem built it, so the
                    // text after the first blank is the name.
                    const int branco = int(i.Produto.indexOf(u' '));
                    RegistroMonitor r;
                    r.hora = hora;
                    r.mesa = QStringLiteral("Balcao");
                    r.garcom = QStringLiteral("0");
                    r.caixa = caixa;
                    r.produto = i.Produto.mid(branco + 1).left(branco + 29).trimmed();
                    r.quant = i.Quant;
                    // The complement is cut to 28 characters for the monitor row.
                    r.acomp = i.obs1.left(28);
                    GravaMonitor(logon, r);
                }
                tr.Commit();
            } catch (const SqlError& e) {
                avisos << e.Text();
            }
        } else if (!destino.isEmpty() && destino > QLatin1String("0")) {
            DirecionaImpressao(t, primeira, OpcoesImpressao{false, {}, true});
        }
        // Printer 5 is printers 1 and 2: the same ticket again on printer 2.
        // The copy on a named printer is followed by the drawer kick as a job of its own.
        if (numero == 5) {
            const QString destino2 = LeConfig(Config::Setup, LinhaDestino(Impressora::Cozinha2)).trimmed();
            // The copy for printer 2 is sent whatever the result on printer 1 was.
            const ResultadoImpressao copia = DirecionaImpressao(t, Impressora::Cozinha2, OpcoesImpressao{false, {}, true});
            if (copia == ResultadoImpressao::Impresso && ClassificaDestino(destino2, true) == Destino::Impressora) {
                DirecionaImpressao(ImpTexto{}, Impressora::Cozinha2, OpcoesImpressao{false, {ComandoGavetaCupom()}, true});
            }
        }
    }
    return avisos;
}

// ---- Receipt ------------------------------------------------------------------------

void MontaCupomBalcao(ImpTexto& t, const CupomBalcao& c)
{
    IniciaTexto(t);
    // Bit 256 of OpcoesSCC5 puts the item code before the name and switches the column heading to
    // match.
    const bool comCodigo = (OpcoesSCC5 & 256) != 0;
    t.Add(QStringLiteral("        FECHAMENTO DA CONTA"));
    t.Add(QStringLiteral("******* Documento nao fiscal ********"));
    t.Add(QStringLiteral("           Seja Bem Vindo"));
    // Unlike the counter receipt of old, the CNPJ line too when both options ask for
    // it: the option promises it on every non-fiscal receipt.
    t.Lines << LinhasEmpresa(EmpresaAtual(), OpcoesSCC5);
    if (!c.cliente.trimmed().isEmpty())
        t.Add(u' ' + c.cliente.toUpper());
    t.Add(QStringLiteral(" Cupom:") + c.cupom + (c.senha.isEmpty() ? QString() : QStringLiteral("   Senha..:") + c.senha));
    t.Add(Momento(c.agora));
    t.Add(Iguais());
    t.Add(comCodigo ? QStringLiteral("COD   DESCRICAO    QTD  VALOR  TOTAL")
                    : QStringLiteral("DESCRICAO          QTD  VALOR  TOTAL"));
    t.Add(Iguais());
    Decimal soma;
    for (const ItemBalcao& i : c.itens) {
        QString nome;
        // A fraction's name is printed in lines of 37 above its item line, and the item line
        // itself then carries an empty name.
        if (i.Codigo.startsWith(u'/'))
            Pedacos37(t, i.NomeP);
        else
            nome = comCodigo ? i.Codigo.trimmed() + u' ' + i.NomeP.trimmed() : i.NomeP.trimmed();
        t.Add(LinhaItem(nome, i.Quant.FormatTrim(), AlinhaDireita(QStringLiteral("####0.00"), 8, i.Valor),
                        AlinhaDireita(QStringLiteral("####0.00"), 9, i.Tot())));
        soma += i.Tot();
    }
    t.Add(QString(36, u'='));
    // The total is the sum of the printed line values, not a value passed in.
    t.Add(CompletaEspacos(QStringLiteral("Total"), 24) + AlinhaDireita(QStringLiteral("0.00"), 12, soma));
    // The discount block appears only for a non-zero discount, and it ends with the total after
    // the discount.
    if (!c.desconto.IsZero()) {
        t.Add(LinhaValor(QStringLiteral("Descontos"), Valor12(c.desconto)));
        t.Add(CompletaEspacos(QStringLiteral(" "), 24) + QStringLiteral("------------"));
        t.Add(CompletaEspacos(QStringLiteral("Total"), 24) + Valor12(soma - c.desconto));
    }
    QList<LinhaPagamento> pagamentos = c.pagamentos;
    // stable_sort keeps forms with the same code in the order they were entered. Forms with a zero
    // or negative amount are left off the receipt.
    std::stable_sort(pagamentos.begin(), pagamentos.end(),
                     [](const LinhaPagamento& a, const LinhaPagamento& b) { return a.cod < b.cod; });
    for (const LinhaPagamento& p : pagamentos)
        if (p.valor > Decimal())
            t.Add(CompletaEspacos(p.tipo, 24) + Valor12(p.valor));
    // The change or shortfall line is printed only when the balance is not zero; its label follows
    // troco.
    if (!c.saldo.valor.IsZero())
        t.Add(CompletaEspacos(c.saldo.Rotulo(), 24) + Valor12(c.saldo.valor));
    t.Add(QString());
    t.Add(QString(36, u'-'));
    // The two closing message lines are read from the setup file, and blank ones are skipped.
    for (int linha : {int(SetupIni::MensagemCupom1), int(SetupIni::MensagemCupom2)}) {
        const QString m = LeConfig(Config::Setup, linha);
        if (!m.trimmed().isEmpty())
            t.Add(m);
    }
    t.Add(QString(36, u'-'));
    AvancoPapel(t);
}

// ---- The sale ----------------------------------------------------------------------

Venda MontaVendaBalcao(const DadosVenda& d)
{
    Venda v;
    v.origem = OrigemVenda::Balcao;
    v.numero = d.cupom;
    v.legenda = d.nomeCliente;
    v.nomeCliente = d.nomeCliente;
    v.cliente = d.cliente.trimmed();
    v.clienteConsultado = d.clienteConsultado;
    v.vendedor = 0;  // a counter sale has no waiter
    v.terminal = d.terminal;
    // An invalid date, meaning none was given, falls back to today.
    v.data = d.data.isValid() ? d.data : Relogio::Hoje();
    // Forms left open fall due on the sale date.
    v.vencimento = v.data;
    v.prazo = 0;
    v.vendaBalcao = d.vendaBalcao;
    v.limpaCozinha = false;
    // Forms with a zero amount are kept out of the sale. They still reach CalculaSaldo below,
    // where they add nothing.
    for (const LinhaPagamento& p : d.pagamentos)
        if (!p.valor.IsZero())
            v.pagamentos << p;
    for (const ItemBalcao& i : d.itens) {
        ItemVenda iv;
        iv.codigo = i.Codigo;
        iv.nomep = i.NomeP;
        iv.quant = i.Quant;
        iv.valor = i.Valor;
        iv.vend = i.Vend;
        v.itens << iv;
    }
    Totais& t = v.totais;
    for (const ItemBalcao& i : d.itens)
        t.somaItens += i.Tot();
    // A counter sale has no separate item total, so totalItens equals somaItens.
    t.totalItens = t.somaItens;
    t.desconto = d.desconto;
    // aPagar is the items less the discount. recebido, troco and diferenca come from CalculaSaldo,
    // so they match what the panel showed.
    t.aPagar = t.somaItens - d.desconto;
    const Saldo s = CalculaSaldo(t.somaItens, d.desconto, d.pagamentos);
    t.recebido = s.recebido;
    t.troco = s.troco;
    t.diferenca = s.valor;
    return v;
}

QString ConfereCredito(const std::optional<ClienteFechamento>& cliente, const QList<LinhaPagamento>& pagamentos,
                       const std::function<bool()>& libera)
{
    // The checks run in this order: missing customer, then consumer code 1 paying on credit, then
    // a blocked customer.
    if (!cliente)
        return QStringLiteral("    Cliente Não Localizado..       |");
    bool aPrazo = false;
    for (const LinhaPagamento& p : pagamentos)
        if (!p.valor.IsZero() && p.bx == QLatin1String("N"))
            aPrazo = true;
    if (cliente->codigo == 1 && aPrazo)
        return QStringLiteral(" Forma de pagamento nao permitido para consumidor");
    // libera is called only when the customer is blocked and a credit form is used, so the
    // supervisor is asked only then.
    if (cliente->bloqueado && aPrazo && !libera())
        return QStringLiteral("  Cliente Bloqueado para Venda Fiado   ");
    return {};
}

}  // namespace Balcao
