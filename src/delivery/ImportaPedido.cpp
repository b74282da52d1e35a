#include "delivery/ImportaPedido.h"

#include "delivery/PedidoDelivery.h"
#include "foundation/Cadastro.h"
#include "foundation/CashPeriod.h"
#include "foundation/Logon.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "service/Lancamento.h"
#include "foundation/ProductCode.h"

#include <QSet>
#include <array>

namespace {

const QString kFim = QStringLiteral("[FIM]");
const QString kCliente = QStringLiteral("[CLIENTE]");
const QString kProduto = QStringLiteral("[PRODUTO]");
const QString kExtra = QStringLiteral("[EXTRA]");
const QString kRetirar = QStringLiteral("[RETIRAR]");
const std::array<const QString*, 4> kSecoes{&kCliente, &kProduto, &kExtra, &kRetirar};

const QString kCabecalhoAdicionar = QStringLiteral(" Adicionar ");
const QString kCabecalhoRetirar = QStringLiteral(" Retirar  ");

constexpr int kSlotExtra = 37;     // one add-on name, padded with blanks
constexpr int kTamRetirar = 35;    // ACOMPMESA.PRODUTOS2 (38) after the three blanks
constexpr int kTamNomeCliente = 39;
constexpr int kTamNomePedido = 30;    // DELIPED.NOME
constexpr int kTamRua = 35;           // the street before its number
constexpr int kTamNomeItem = 24;
constexpr int kTamCampoCliente = 50;  // CLIENTES.ENDERECO, CENDERECO, REF
// Far above any order; keeps a mistyped number out of NUMERIC(15,3).
const Decimal kLimiteNumero = Decimal::FromInt(1000000);

QString Recusado(const QString& motivo)
{
    return QStringLiteral("  Pedido não importado, nada foi gravado.  \n") + motivo;
}

QString NaSecao(const QString& secao, int linha, const QString& motivo)
{
    return Recusado(QStringLiteral("%1 da linha %2: %3").arg(secao).arg(linha).arg(motivo));
}

// Blanks and control characters, as the trim of the sections' fields takes them.
bool Branco(QChar c) { return c.unicode() <= 32; }

QString Apara(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && Branco(s[a]))
        ++a;
    while (b > a && Branco(s[b - 1]))
        --b;
    return s.mid(a, b - a).toString();
}

// A text as it may be stored: ESC, BEL and the like dropped, so none reaches a
// printer from the note or the kitchen ticket; blanks at both ends trimmed.
QString Limpo(QStringView s) { return Apara(ValoresDigitados::SemControles(s.toString())); }

// The first `n` fields separated by ";" (the last one takes the rest), each trimmed.
QStringList Campos(const QString& conteudo, int n)
{
    QStringList r;
    QStringView resto(conteudo);
    while (r.size() < n - 1) {
        const qsizetype p = resto.indexOf(u';');
        if (p < 0)
            break;
        r << Apara(resto.left(p));
        resto = resto.mid(p + 1);
    }
    r << Apara(resto);
    return r;
}

// A quantity or value: "2.5" and "2,5" read alike; a thousands mark does not read.
std::optional<Decimal> Numero(const QString& texto)
{
    const auto d = Decimal::Parse(TrocaSinais(texto));
    if (!d || *d < Decimal() || *d >= kLimiteNumero)
        return std::nullopt;
    return d;
}

class Leitor {
public:
    explicit Leitor(const QString& t) : t_(t) {}

    LeituraImportacao Le()
    {
        if (t_.size() > kTamanhoMaximoImportacao) {
            r_.erro = Recusado(QStringLiteral("o texto passa de %1 caracteres").arg(kTamanhoMaximoImportacao));
            return r_;
        }
        qsizetype pos = Pula(0);
        while (pos < t_.size() && r_.Ok()) {
            const QString* secao = nullptr;
            for (const QString* s : kSecoes)
                if (QStringView(t_).mid(pos).startsWith(*s))
                    secao = s;
            const int linha = Linha(pos);
            if (!secao) {
                // Quoted as it starts, up to its line's end, so the operator sees what it was.
                QString inicio = t_.mid(pos, 30);
                inicio = inicio.left(inicio.indexOf(u'\n') < 0 ? inicio.size() : inicio.indexOf(u'\n')).trimmed();
                r_.erro = Recusado(QStringLiteral("linha %1: texto fora das seções [CLIENTE], [PRODUTO], [EXTRA] e "
                                                  "[RETIRAR]: \"%2\"").arg(linha).arg(inicio));
                break;
            }
            const qsizetype inicio = pos + secao->size();
            const qsizetype fim = t_.indexOf(kFim, inicio);
            // A section's content runs to its own "[FIM]": another tag before it means it was never closed.
            bool aberta = fim < 0;
            for (const QString* s : kSecoes)
                if (!aberta)
                    aberta = QStringView(t_).mid(inicio, fim - inicio).indexOf(*s) >= 0;
            if (aberta) {
                r_.erro = NaSecao(*secao, linha, QStringLiteral("falta o [FIM] da seção"));
                break;
            }
            const QString conteudo = t_.mid(inicio, fim - inicio);
            if (secao == &kCliente)
                Cliente(conteudo, linha);
            else if (secao == &kProduto)
                Produto(conteudo, linha);
            else if (secao == &kExtra)
                Extra(conteudo, linha);
            else
                Retirar(conteudo, linha);
            pos = Pula(fim + kFim.size());
        }
        if (!r_.Ok())
            r_.pedidos.clear();
        return r_;
    }

private:
    qsizetype Pula(qsizetype p) const
    {
        while (p < t_.size() && Branco(t_[p]))
            ++p;
        return p;
    }

    // Line of a position, counted on from the last one asked (positions only grow).
    int Linha(qsizetype pos)
    {
        for (; contado_ < pos; ++contado_)
            if (t_[contado_] == u'\n')
                ++linha_;
        return linha_;
    }

    bool Falha(const QString& secao, int linha, const QString& motivo)
    {
        r_.erro = NaSecao(secao, linha, motivo);
        return false;
    }

    bool Texto(const QString& valor, const QString& campo, int tamanho, int linha)
    {
        if (valor.size() > tamanho)
            return Falha(kCliente, linha, QStringLiteral("%1 passa de %2 caracteres").arg(campo).arg(tamanho));
        return true;
    }

    void Cliente(const QString& conteudo, int linha)
    {
        const QStringList c = Campos(conteudo, 6);
        const QString tel = c.value(0);
        // "(11)987654321": the area code between the parentheses, then the number.
        const bool formato = tel.size() >= 5 && tel[0] == u'(' && tel[3] == u')' && tel[1].isDigit() &&
                             tel[2].isDigit() && tel[1].unicode() < 128 && tel[2].unicode() < 128;
        const auto fone = formato ? FoneNormalizado(Apara(QStringView(tel).mid(4))) : std::nullopt;
        if (!fone || fone->size() > 10) {
            Falha(kCliente, linha,
                  QStringLiteral("telefone \"%1\" não está no formato (DDD)número, até 10 dígitos").arg(tel.left(50)));
            return;
        }
        PedidoImportado p;
        p.linha = linha;
        p.ddd = tel.mid(1, 2);
        p.fone = *fone;
        p.nome = Limpo(QStringView(c.value(1)).left(kTamNomeCliente));
        if (p.nome.size() > kTamNomePedido)
            r_.avisos << QStringLiteral("Nome \"%1\" cortado para \"%2\" no pedido")
                             .arg(p.nome, p.nome.left(kTamNomePedido).trimmed());
        // The street is cut to its first 35 characters before the number goes behind it.
        const QString rua = Limpo(QStringView(c.value(2)).left(kTamRua)), numero = Limpo(c.value(3));
        p.endereco = numero.isEmpty() ? rua : rua + QStringLiteral("  ") + numero;
        p.complemento = Limpo(c.value(4));
        p.referencia = Limpo(c.value(5));
        if (!Texto(p.nome, QStringLiteral("nome"), kTamNomeCliente, linha) ||
            !Texto(p.endereco, QStringLiteral("endereço e número"), kTamCampoCliente, linha) ||
            !Texto(p.complemento, QStringLiteral("complemento"), kTamCampoCliente, linha) ||
            !Texto(p.referencia, QStringLiteral("ponto de referência"), kTamCampoCliente, linha))
            return;
        r_.pedidos << p;
    }

    void Produto(const QString& conteudo, int linha)
    {
        if (r_.pedidos.isEmpty()) {
            Falha(kProduto, linha, QStringLiteral("produto antes de um [CLIENTE]"));
            return;
        }
        const QStringList c = Campos(conteudo, 5);
        if (c.size() < 4) {
            Falha(kProduto, linha, QStringLiteral("esperados código;nome;quantidade;valor"));
            return;
        }
        // The unit value ends at the next ";" when one follows.
        const QString valorTexto = c.value(3);
        qint64 codigo = 0;
        if (!EhInteiro(c.value(0), &codigo) || codigo < 0) {
            Falha(kProduto, linha, QStringLiteral("código \"%1\" não é um número").arg(c.value(0).left(50)));
            return;
        }
        ItemImportado i;
        i.linha = linha;
        i.codigo = SeisDigitos(QString::number(codigo));
        i.nome = Limpo(c.value(1)).left(kTamNomeItem).trimmed();
        const auto quant = Numero(c.value(2));
        if (!quant || quant->IsZero()) {
            Falha(kProduto, linha, QStringLiteral("quantidade \"%1\" não é um número válido").arg(c.value(2).left(50)));
            return;
        }
        const auto valor = Numero(valorTexto);
        if (!valor) {
            Falha(kProduto, linha, QStringLiteral("valor \"%1\" não é um número válido").arg(valorTexto.left(50)));
            return;
        }
        i.quant = *quant;
        i.valor = *valor;
        r_.pedidos.last().itens << i;
    }

    // The item of the last "[PRODUTO]", with the section's header when this import has not had it yet.
    ItemImportado* ItemAtual(const QString& secao, int linha, bool& cabecalhoPosto, const QString& cabecalho)
    {
        if (r_.pedidos.isEmpty() || r_.pedidos.last().itens.isEmpty()) {
            Falha(secao, linha, QStringLiteral("não há um [PRODUTO] antes desta seção"));
            return nullptr;
        }
        ItemImportado* i = &r_.pedidos.last().itens.last();
        if (!cabecalhoPosto) {
            i->adicionais << cabecalho;
            cabecalhoPosto = true;
        }
        return i;
    }

    // Slots of 37 characters; a line break also ends a name.
    void Extra(const QString& conteudo, int linha)
    {
        ItemImportado* i = ItemAtual(kExtra, linha, adicionarPosto_, kCabecalhoAdicionar);
        if (!i)
            return;
        const QString texto = Apara(conteudo);
        qsizetype p = 0;
        while (p < texto.size()) {
            qsizetype fimLinha = p;
            while (fimLinha < texto.size() && texto[fimLinha] != u'\n' && texto[fimLinha] != u'\r')
                ++fimLinha;
            for (qsizetype s = p; s < fimLinha; s += kSlotExtra) {
                const QString nome = Limpo(QStringView(texto).mid(s, std::min<qsizetype>(kSlotExtra, fimLinha - s)));
                if (!nome.isEmpty())
                    i->adicionais << nome;
            }
            p = fimLinha + 1;
        }
    }

    // What to leave out: three blanks, then the text in pieces that fit the column.
    void Retirar(const QString& conteudo, int linha)
    {
        ItemImportado* i = ItemAtual(kRetirar, linha, retirarPosto_, kCabecalhoRetirar);
        if (!i)
            return;
        // Line breaks and tabs become blanks, other control codes go.
        const QString texto = Limpo(conteudo).simplified();
        for (qsizetype p = 0; p < texto.size(); p += kTamRetirar)
            i->adicionais << QStringLiteral("   ") + texto.mid(p, kTamRetirar).trimmed();
    }

    const QString& t_;
    LeituraImportacao r_;
    qsizetype contado_ = 0;
    int linha_ = 1;
    // Each header goes once per import, on the first item that has add-ons of its kind.
    bool adicionarPosto_ = false, retirarPosto_ = false;
};

}  // namespace

LeituraImportacao LeTextoImportado(const QString& texto) { return Leitor(texto).Le(); }

ResultadoImportacao GravaImportacao(const LeituraImportacao& leitura, TLogon& logon, const QTime& agora)
{
    ResultadoImportacao r;
    if (!leitura.Ok()) {
        r.recusa = leitura.erro;
        return r;
    }
    Transacao t(logon);
    r.avisos = leitura.avisos;
    bool temItens = false;
    // A code not registered comes in as the text writes it; the operator is told.
    // Each code is looked up once, however many items carry it.
    QStringList naoCadastrados;
    QSet<QString> conferidos;
    for (const PedidoImportado& p : leitura.pedidos)
        for (const ItemImportado& i : p.itens) {
            temItens = true;
            if (!conferidos.contains(i.codigo)) {
                conferidos.insert(i.codigo);
                if (!LeProduto(i.codigo))
                    naoCadastrados << i.codigo;
            }
        }
    if (!naoCadastrados.isEmpty())
        r.avisos << QStringLiteral("Produtos não cadastrados: %1").arg(naoCadastrados.join(QStringLiteral(", ")));
    if (temItens && CashPeriod::Aberto(logon) == 0) {
        r.recusa = MensagemCaixaFechadoLancamento();
        return r;
    }
    for (const PedidoImportado& p : leitura.pedidos) {
        // A customer already registered is neither changed nor re-read.
        const qint64 codigo = p.fone.toLongLong();
        if (!Cadastro::LeCodigo(TabelaClienteDelivery(), codigo)) {
            Cadastro::Registro novo;
            novo.codigo = codigo;
            novo.valores = {{QStringLiteral("DDD"), p.ddd},
                            {QStringLiteral("NOME"), p.nome},
                            {QStringLiteral("ENDERECO"), p.endereco},
                            {QStringLiteral("CENDERECO"), p.complemento},
                            {QStringLiteral("REF"), p.referencia}};
            const QString recusa = Cadastro::Salva(TabelaClienteDelivery(), novo);
            // Refused because another terminal added that telephone meanwhile: that row is the customer.
            if (!recusa.isEmpty() && !Cadastro::LeCodigo(TabelaClienteDelivery(), codigo)) {
                r.recusa = NaSecao(kCliente, p.linha, recusa.trimmed());
                return r;
            }
        }
        const qint64 id = CriaPedido(logon, agora);
        GravacaoPedido g;
        g.id = id;
        g.fone = p.fone;
        g.nome = p.nome;
        if (const QString recusa = GravaPedido(g, logon); !recusa.isEmpty()) {
            r.recusa = NaSecao(kCliente, p.linha, recusa.trimmed());
            return r;
        }
        for (const ItemImportado& i : p.itens) {
            ItemDelivery item;
            item.pedido = g;
            item.codigo = i.codigo;
            item.nome = i.nome;
            item.quant = i.quant;
            item.preco = i.valor;
            item.agora = agora;
            for (const QString& a : i.adicionais) {
                LinhaAcompanha l;
                l.Produto = a;
                item.adicionais << l;
            }
            const ResultadoItem ri = LancaItemDelivery(item, logon);
            if (!ri.recusa.isEmpty()) {
                r.recusa = NaSecao(kProduto, i.linha, ri.recusa.trimmed());
                return r;
            }
        }
        r.pedido = id;
        ++r.pedidos;
    }
    t.Commit();
    return r;
}
