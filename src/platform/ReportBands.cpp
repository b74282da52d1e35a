#include "platform/ReportBands.h"

#include "platform/PdfSimples.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Where a field sits among the row's fields: exact name first, then any case.
int IndiceCampo(const QStringList& campos, const QString& campo)
{
    const int i = int(campos.indexOf(campo, 0));
    if (i >= 0)
        return i;
    for (int k = 0; k < campos.size(); ++k)
        if (campos.at(k).compare(campo, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

QString TextoDoValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    default:
        return v.toString().trimmed();
    }
}

Decimal NumeroDoValor(const QVariant& v)
{
    return v.isNull() ? Decimal() : Decimal::FromVariant(v);
}

}  // namespace

QVariant ReportRow::Valor(const QString& campo) const
{
    if (!campos || !valores)
        return {};
    const int i = IndiceCampo(*campos, campo);
    return i >= 0 ? valores->value(i) : QVariant();
}

QString ReportRow::Texto(const QString& campo) const
{
    return TextoDoValor(Valor(campo));
}

Decimal ReportRow::Numero(const QString& campo) const
{
    return NumeroDoValor(Valor(campo));
}

ReportData ReportData::DaConsulta(QSqlQuery& q, const std::function<void(int)>& porLinha)
{
    ReportData d;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        d.campos << rec.fieldName(i).toUpper();
    while (q.next()) {
        QVariantList l;
        l.reserve(n);
        for (int i = 0; i < n; ++i)
            l << q.value(i);
        d.linhas << std::move(l);
        if (porLinha)
            porLinha(int(d.linhas.size()));
    }
    return d;
}

namespace ReportBands {

namespace {

constexpr int kPontosCorpo = 8;
constexpr int kPontosTitulo = 12;

// A column as a run reads it: its field found once, the texts of values that come
// again (dates, formatted numbers) made once. A long report repeats few of them.
class LeitorColuna {
public:
    LeitorColuna(const ReportColumn& c, const QStringList& campos)
        : c_(c), indice_(IndiceCampo(campos, c.campo))
    {
    }

    // The cell's text; its value goes to *valor when the column is totalled.
    QString Celula(const ReportRow& row, Decimal* valor)
    {
        QString texto;
        Decimal numero;
        bool lido = false;
        if (c_.calculo) {
            texto = c_.calculo(row);
        } else if (c_.formato) {
            numero = NumeroDoValor(Campo(row));
            lido = true;
            texto = Numero(numero);
        } else {
            texto = Texto(Campo(row));
        }
        if (c_.soma)
            *valor = c_.valor ? c_.valor(row) : lido ? numero : NumeroDoValor(Campo(row));
        return texto;
    }

private:
    static constexpr int kMaisGuardados = 20000;

    QVariant Campo(const ReportRow& row) const
    {
        return indice_ >= 0 && row.valores ? row.valores->value(indice_) : QVariant();
    }

    QString Texto(const QVariant& v)
    {
        if (v.typeId() != QMetaType::QDate)
            return TextoDoValor(v);
        return Guardado(datas_, v.toDate().toJulianDay(), [&] { return TextoDoValor(v); });
    }

    QString Numero(const Decimal& d)
    {
        return Guardado(numeros_, d.Milli(), [&] { return c_.formato(d); });
    }

    template <typename Faz>
    static QString Guardado(QHash<qint64, QString>& h, qint64 chave, Faz faz)
    {
        const auto it = h.constFind(chave);
        if (it != h.constEnd())
            return *it;
        QString t = faz();
        if (h.size() < kMaisGuardados)
            h.insert(chave, t);
        return t;
    }

    const ReportColumn& c_;
    int indice_;
    QHash<qint64, QString> datas_, numeros_;
};

QString Formata(const ReportColumn& c, const Decimal& v)
{
    return c.formato ? c.formato(v) : v.FormatTrim();
}

// A totals line: the caption in the first column that is not totalled, the totals
// under their columns.
QStringList LinhaTotais(const BandReport& r, const QString& rotulo, const QList<Decimal>& valores, bool geral = false)
{
    QStringList cel;
    bool rotuloPosto = false;
    int k = 0;
    for (const ReportColumn& c : r.colunas) {
        if (c.soma) {
            const Decimal v = valores.value(k++);
            cel << (geral && !c.somaGeral ? QString() : geral && c.formatoGeral ? c.formatoGeral(v) : Formata(c, v));
        } else if (!rotuloPosto) {
            cel << rotulo;
            rotuloPosto = true;
        } else {
            cel << QString();
        }
    }
    if (!rotuloPosto && !cel.isEmpty())
        cel[0] = rotulo + QLatin1Char(' ') + cel[0];
    return cel;
}

}  // namespace

QList<Linha> Executa(const BandReport& r, ReportTotals* totaisSaida)
{
    if (r.aoIniciar)
        r.aoIniciar();
    int somas = 0;
    for (const ReportColumn& c : r.colunas)
        somas += c.soma ? 1 : 0;
    ReportTotals t;
    t.grupo = QList<Decimal>(somas);
    t.geral = QList<Decimal>(somas);

    QList<Linha> linhas;
    linhas.reserve(r.dados.Linhas() + 8);
    std::vector<LeitorColuna> leitores;
    leitores.reserve(r.colunas.size());
    for (const ReportColumn& c : r.colunas)
        leitores.emplace_back(c, r.dados.campos);
    const bool agrupa = !r.grupo.isEmpty();
    const int indiceGrupo = IndiceCampo(r.dados.campos, r.grupo);
    QString grupoAtual, tituloAtual;
    auto fechaGrupo = [&] {
        if (!r.rodapeGrupo)
            return;
        const QString rotulo = r.rodapeComTitulo ? r.rotuloGrupo + QLatin1Char(' ') + tituloAtual : r.rotuloGrupo;
        linhas << Linha{Linha::RodapeGrupo, LinhaTotais(r, rotulo.trimmed(), t.grupo)};
        for (Decimal& d : t.grupo)
            d = Decimal();
        t.linhasGrupo = 0;
    };
    for (int i = 0; i < r.dados.Linhas(); ++i) {
        const ReportRow row = r.dados.Linha(i);
        if (agrupa) {
            const QString g = TextoDoValor(indiceGrupo >= 0 ? row.valores->value(indiceGrupo) : QVariant());
            if (i == 0 || g != grupoAtual) {
                if (i > 0)
                    fechaGrupo();
                grupoAtual = g;
                tituloAtual = r.tituloGrupo ? r.tituloGrupo(row) : g;
                linhas << Linha{Linha::CabecalhoGrupo, {tituloAtual}};
            }
        }
        Linha l{Linha::Detalhe, {}};
        l.celulas.reserve(r.colunas.size());
        int k = 0;
        for (size_t n = 0; n < leitores.size(); ++n) {
            Decimal v;
            l.celulas << leitores[n].Celula(row, &v);
            if (r.colunas[n].soma) {
                t.grupo[k] += v;
                t.geral[k] += v;
                ++k;
            }
        }
        ++t.linhasGrupo;
        ++t.linhas;
        linhas << std::move(l);
    }
    if (agrupa && r.dados.Linhas() > 0)
        fechaGrupo();
    if (somas > 0 && r.linhaGeral)
        linhas << Linha{Linha::Resumo, LinhaTotais(r, r.rotuloGeral, t.geral, true)};
    if (r.resumo)
        for (const QString& s : r.resumo(t))
            linhas << Linha{Linha::ResumoTexto, {s}};
    if (totaisSaida)
        *totaisSaida = t;
    return linhas;
}

QSizeF TamanhoMm(const BandReport& r)
{
    switch (r.papel) {
    case BandReport::Papel::A4: return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    case BandReport::Papel::Personalizado:
        if (r.tamanhoMm.width() > 20 && r.tamanhoMm.height() > 20)
            return r.tamanhoMm;
        break;
    case BandReport::Papel::Carta: break;
    }
    return QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
}

void Prepara(const BandReport& r, QPrinter& printer)
{
    const QSizeF mm = TamanhoMm(r);
    const QPageSize tamanho(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const double m = r.margemMm;
    printer.setPageLayout(QPageLayout(tamanho, QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Millimeter));
    printer.setDocName(r.titulo);
}

namespace {

// Line heights and baselines go by the point size alone, so the preview, the
// printer and the PDF file break pages at the same rows whatever faces they draw
// with (these are the proportions of the sans face the reports were laid out in).
constexpr double kEntrelinha = 1.164;
constexpr double kAscendente = 0.928;

enum class Face { Corpo, Negrito, Titulo };

// A text as a road draws it: cut to its room, and its advance.
struct Ajustado {
    QString texto;
    double largura = 0;
};

// How a road measures its faces, in its own units (device pixels or points).
class Medida {
public:
    virtual ~Medida() = default;
    virtual Ajustado Ajusta(Face f, const QString& texto, double largura) = 0;
};

// One text on a page, in the road's units from the printable area's top left; y is the baseline.
struct Escrita {
    double x, y;
    Face face;
    QString texto;
};

struct Folha {
    std::vector<Escrita> textos;
    std::vector<double> reguas;  // lines across the page, at these heights
};

// Where things go on a page.
struct Geometria {
    double largura = 0, altura = 0, ponto = 1;
    double alturaLinha = 0, base = 0, alturaTitulo = 0, baseTitulo = 0, alturaCabecalho = 0, alturaColunas = 0;
    QList<double> x, w;  // per column
    int linhasPorPagina = 1;
};

QStringList LinhasCabecalho(const BandReport& r)
{
    QStringList l = r.empresa;
    l << r.cabecalho;
    return l;
}

Geometria Mede(const BandReport& r, const QSizeF& area, double dpi)
{
    Geometria g;
    g.largura = area.width();
    g.altura = area.height();
    g.ponto = dpi / 72.0;
    g.alturaLinha = kPontosCorpo * kEntrelinha * g.ponto;
    g.base = kPontosCorpo * kAscendente * g.ponto;
    g.alturaTitulo = kPontosTitulo * kEntrelinha * g.ponto * 1.4;
    // The title centred in its band.
    g.baseTitulo = g.alturaTitulo / 2 + kPontosTitulo * (kAscendente - (kEntrelinha - kAscendente)) / 2 * g.ponto;
    const int linhasTopo = std::max<int>(1, int(LinhasCabecalho(r).size()));
    g.alturaCabecalho = g.alturaTitulo + linhasTopo * g.alturaLinha + g.alturaLinha * 0.5;
    g.alturaColunas = g.alturaLinha * 1.3;
    double total = 0;
    for (const ReportColumn& c : r.colunas)
        total += std::max(1.0, c.larguraMm) * dpi / 25.4;
    const double escala = total > g.largura ? g.largura / total : 1.0;
    const double folga = kPontosCorpo * 0.25 * g.ponto;
    double x = 0;
    for (const ReportColumn& c : r.colunas) {
        const double w = std::max(1.0, c.larguraMm) * dpi / 25.4 * escala;
        g.x << x + folga / 2;
        g.w << std::max(1.0, w - folga);
        x += w;
    }
    g.linhasPorPagina = std::max(1, int((g.altura - g.alturaCabecalho - g.alturaColunas) / g.alturaLinha));
    return g;
}

// The first line of every page. A group header never ends a page.
QList<int> Pagina(const QList<Linha>& linhas, int porPagina)
{
    QList<int> inicios{0};
    int usadas = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const bool sozinho = linhas[i].tipo == Linha::CabecalhoGrupo && usadas == porPagina - 1 && porPagina > 1
                             && i + 1 < linhas.size();
        if (usadas == porPagina || sozinho) {
            inicios << i;
            usadas = 0;
        }
        ++usadas;
    }
    return inicios;
}

bool Quebra(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A cell is one line of its column: breaks and tabs in a value show as blanks.
QString UmaLinha(const QString& texto)
{
    if (std::none_of(texto.begin(), texto.end(), Quebra))
        return texto;
    QString t = texto;
    for (QChar& c : t)
        if (Quebra(c))
            c = u' ';
    return t;
}

// Lays out every page of a run and hands each to `desenha` (page, pages); the
// progress goes to the report after each.
template <typename Desenha>
void Paginas(const BandReport& r, Medida& medida, const QSizeF& area, double dpi, Desenha desenha)
{
    const QList<Linha> linhas = Executa(r);
    const Geometria g = Mede(r, area, dpi);
    const QList<int> inicios = Pagina(linhas, g.linhasPorPagina);
    const int paginas = int(inicios.size());
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    const QStringList topo = LinhasCabecalho(r);
    const double base = g.base;
    Folha f;
    auto escreve = [&](double x, double y, Face face, QString texto) {
        if (!texto.isEmpty())
            f.textos.push_back(Escrita{x, y, face, std::move(texto)});
    };
    // A text placed in its room by its alignment.
    auto alinhado = [&](double x, double w, double y, Face face, Qt::Alignment a, const QString& texto, double sala) {
        if (texto.isEmpty())
            return;
        Ajustado t = medida.Ajusta(face, UmaLinha(texto), sala);
        double dx = 0;
        if (a & Qt::AlignRight)
            dx = w - t.largura;
        else if (a & Qt::AlignHCenter)
            dx = (w - t.largura) / 2;
        escreve(x + dx, y, face, std::move(t.texto));
    };

    for (int pg = 0; pg < paginas; ++pg) {
        f.textos.clear();
        f.reguas.clear();
        // Page header.
        alinhado(0, g.largura, g.baseTitulo, Face::Titulo, Qt::AlignHCenter, r.titulo, g.largura);
        double y = g.alturaTitulo;
        QString direita = QStringLiteral("Página %1 de %2").arg(pg + 1).arg(paginas);
        if (r.dataHora)
            direita = agora + QStringLiteral("   ") + direita;
        const double wDireita = medida.Ajusta(Face::Corpo, direita, g.largura).largura;
        escreve(g.largura - wDireita, y + base, Face::Corpo, direita);
        for (int i = 0; i < topo.size(); ++i) {
            const double limite = i == 0 ? g.largura - wDireita - kPontosCorpo * g.ponto : g.largura;
            alinhado(0, limite, y + base, Face::Corpo, Qt::AlignLeft, topo[i], limite);
            y += g.alturaLinha;
        }
        y = g.alturaCabecalho;
        // Column header.
        f.reguas.push_back(y);
        for (int k = 0; k < r.colunas.size(); ++k)
            alinhado(g.x[k], g.w[k], y + base + g.alturaLinha * 0.15, Face::Negrito,
                     r.colunas[k].alinhamento & Qt::AlignRight, r.colunas[k].titulo, g.w[k]);
        y += g.alturaColunas;
        f.reguas.push_back(y - g.alturaLinha * 0.1);
        // Lines of this page.
        const int fim = pg + 1 < paginas ? inicios[pg + 1] : int(linhas.size());
        for (int i = inicios[pg]; i < fim; ++i) {
            const Linha& l = linhas[i];
            const Face face = l.tipo == Linha::Detalhe ? Face::Corpo : Face::Negrito;
            if (l.tipo == Linha::CabecalhoGrupo || l.tipo == Linha::ResumoTexto) {
                alinhado(g.x.value(0), g.largura, y + base, face, Qt::AlignLeft, l.celulas.value(0), g.largura);
            } else {
                if (l.tipo != Linha::Detalhe)
                    f.reguas.push_back(y);
                for (int k = 0; k < r.colunas.size() && k < l.celulas.size(); ++k) {
                    const QString& s = l.celulas[k];
                    if (s.isEmpty())
                        continue;
                    const ReportColumn& c = r.colunas[k];
                    // A caption of a totals line may run over the empty columns on its right.
                    double sala = g.w[k];
                    if (l.tipo != Linha::Detalhe && !c.soma)
                        for (int j = k + 1; j < l.celulas.size() && l.celulas[j].isEmpty(); ++j)
                            sala = g.x[j] + g.w[j] - g.x[k];
                    alinhado(g.x[k], g.w[k], y + base, face, c.alinhamento, s, sala);
                }
            }
            y += g.alturaLinha;
        }
        desenha(f, g, pg);
        if (r.aoPaginar)
            r.aoPaginar(pg + 1, paginas);
    }
}

QFont FonteDa(const QFont& corpo, Face f)
{
    QFont q = corpo;
    q.setBold(f != Face::Corpo);
    if (f == Face::Titulo)
        q.setPointSize(kPontosTitulo);
    return q;
}

// A text fitted, shaped and laid out once however often it comes back: a long
// report repeats few of its texts.
struct TextoPosto {
    TextoPosto(const QString& texto, const QFont& fonte, QPaintDevice* dispositivo) : layout(texto, fonte, dispositivo)
    {
        layout.setCacheEnabled(true);
        QTextOption opcao = layout.textOption();
        opcao.setWrapMode(QTextOption::ManualWrap);
        layout.setTextOption(opcao);
        layout.beginLayout();
        QTextLine linha = layout.createLine();
        if (linha.isValid()) {
            linha.setLineWidth(0x01000000);
            linha.setPosition(QPointF(0, 0));
            ascendente = linha.ascent();
            avanco = linha.horizontalAdvance();
        }
        layout.endLayout();
    }
    QTextLayout layout;
    double ascendente = 0, avanco = 0;
};

// The painter's road (preview and printers): the device's own faces.
class MedidaTela : public Medida {
public:
    MedidaTela(const QFont& corpo, QPaintDevice* dispositivo) : dispositivo_(dispositivo)
    {
        for (int f = 0; f < 3; ++f) {
            fontes_[f] = FonteDa(corpo, Face(f));
            medidas_[f] = std::make_unique<QFontMetricsF>(fontes_[f], dispositivo);
        }
    }

    Ajustado Ajusta(Face f, const QString& texto, double largura) override
    {
        auto& h = cabidos_[{int(f), qRound64(largura * 16)}];
        const auto it = h.constFind(texto);
        if (it != h.constEnd())
            return *it;
        const QFontMetricsF& fm = *medidas_[int(f)];
        QString cabido = texto;
        // Measuring shapes the text: skip it when even the widest characters would fit.
        if (texto.size() * fm.maxWidth() > largura && fm.horizontalAdvance(texto) > largura)
            cabido = fm.elidedText(texto, Qt::ElideRight, largura);
        Ajustado a{cabido, Posto(f, cabido)->avanco};
        if (h.size() < 20000)
            h.insert(texto, a);
        return a;
    }

    std::shared_ptr<const TextoPosto> Posto(Face f, const QString& texto)
    {
        auto& h = postos_[int(f)];
        const auto it = h.constFind(texto);
        if (it != h.constEnd())
            return *it;
        auto t = std::make_shared<const TextoPosto>(texto, fontes_[int(f)], dispositivo_);
        if (h.size() < 20000)
            h.insert(texto, t);
        return t;
    }

private:
    QPaintDevice* dispositivo_;
    QFont fontes_[3];
    std::unique_ptr<QFontMetricsF> medidas_[3];
    QHash<QString, std::shared_ptr<const TextoPosto>> postos_[3];
    QHash<std::pair<int, qint64>, QHash<QString, Ajustado>> cabidos_;  // by face and room
};

// The PDF file's road: the standard Helvetica faces, in points.
class MedidaPdf : public Medida {
public:
    Ajustado Ajusta(Face f, const QString& texto, double largura) override
    {
        const double pontos = Pontos(f);
        QString t = PdfSimples::Cabe(Estilo(f), pontos, texto, largura);
        const double w = PdfSimples::Largura(Estilo(f), pontos, t);
        return Ajustado{std::move(t), w};
    }
    static PdfSimples::Face Estilo(Face f) { return f == Face::Corpo ? PdfSimples::Normal : PdfSimples::Negrito; }
    static double Pontos(Face f) { return f == Face::Titulo ? kPontosTitulo : kPontosCorpo; }
};

}  // namespace

bool Imprime(const BandReport& r, QPrinter& printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    QFont corpo = p.font();
    corpo.setPointSize(kPontosCorpo);
    corpo.setBold(false);
    MedidaTela medida(corpo, &printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    Paginas(r, medida, area.size(), printer.resolution(), [&](const Folha& f, const Geometria& g, int pg) {
        if (pg > 0)
            printer.newPage();
        for (double y : f.reguas)
            p.drawLine(QPointF(0, y), QPointF(g.largura, y));
        for (const Escrita& e : f.textos) {
            const auto t = medida.Posto(e.face, e.texto);
            t->layout.draw(&p, QPointF(e.x, e.y - t->ascendente));
        }
    });
    return p.end();
}

bool SalvaPdf(const BandReport& r, const QString& arquivo)
{
    PdfSimples pdf;
    if (!pdf.Abre(arquivo, r.titulo))
        return false;
    const QSizeF pagina = TamanhoMm(r) / 25.4 * 72.0;
    const double m = r.margemMm / 25.4 * 72.0;
    const QSizeF area(pagina.width() - 2 * m, pagina.height() - 2 * m);
    MedidaPdf medida;
    Paginas(r, medida, area, 72.0, [&](const Folha& f, const Geometria& g, int) {
        pdf.NovaPagina(pagina);
        for (double y : f.reguas)
            pdf.Traco(m, m + y, m + g.largura, m + y);
        for (const Escrita& e : f.textos)
            pdf.Texto(m + e.x, m + e.y, MedidaPdf::Estilo(e.face), MedidaPdf::Pontos(e.face), e.texto);
    });
    return pdf.Fecha();
}

QStringList TextoPlano(const BandReport& r)
{
    QStringList out{r.titulo};
    out << LinhasCabecalho(r);
    QStringList titulos;
    for (const ReportColumn& c : r.colunas)
        titulos << c.titulo;
    out << titulos.join(QStringLiteral("  "));
    for (const Linha& l : Executa(r)) {
        QStringList cel = l.celulas;
        while (!cel.isEmpty() && cel.last().isEmpty())
            cel.removeLast();
        out << cel.join(QStringLiteral("  "));
    }
    return out;
}

}  // namespace ReportBands
