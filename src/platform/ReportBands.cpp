#include "platform/ReportBands.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlRecord>

QVariant ReportRow::Valor(const QString& campo) const
{
    if (!campos || !valores)
        return {};
    const int i = int(campos->indexOf(campo, 0));
    if (i >= 0)
        return valores->value(i);
    for (int k = 0; k < campos->size(); ++k)
        if (campos->at(k).compare(campo, Qt::CaseInsensitive) == 0)
            return valores->value(k);
    return {};
}

QString ReportRow::Texto(const QString& campo) const
{
    const QVariant v = Valor(campo);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    default:
        return v.toString().trimmed();
    }
}

Decimal ReportRow::Numero(const QString& campo) const
{
    const QVariant v = Valor(campo);
    if (v.isNull())
        return Decimal();
    return Decimal::FromVariant(v);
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

QString Celula(const ReportColumn& c, const ReportRow& row)
{
    if (c.calculo)
        return c.calculo(row);
    if (c.formato)
        return c.formato(row.Numero(c.campo));
    return row.Texto(c.campo);
}

Decimal ValorColuna(const ReportColumn& c, const ReportRow& row)
{
    return c.valor ? c.valor(row) : row.Numero(c.campo);
}

QString Formata(const ReportColumn& c, const Decimal& v)
{
    return c.formato ? c.formato(v) : v.FormatTrim();
}

// A totals line: the caption in the first column that is not totalled, the totals
// under their columns.
QStringList LinhaTotais(const BandReport& r, const QString& rotulo, const QList<Decimal>& valores)
{
    QStringList cel;
    bool rotuloPosto = false;
    int k = 0;
    for (const ReportColumn& c : r.colunas) {
        if (c.soma) {
            cel << Formata(c, valores.value(k++));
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
    const bool agrupa = !r.grupo.isEmpty();
    QString grupoAtual, tituloAtual;
    auto fechaGrupo = [&] {
        linhas << Linha{Linha::RodapeGrupo, LinhaTotais(r, (r.rotuloGrupo + QLatin1Char(' ') + tituloAtual).trimmed(), t.grupo)};
        for (Decimal& d : t.grupo)
            d = Decimal();
        t.linhasGrupo = 0;
    };
    for (int i = 0; i < r.dados.Linhas(); ++i) {
        const ReportRow row = r.dados.Linha(i);
        if (agrupa) {
            const QString g = row.Texto(r.grupo);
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
        for (const ReportColumn& c : r.colunas) {
            l.celulas << Celula(c, row);
            if (c.soma) {
                const Decimal v = ValorColuna(c, row);
                t.grupo[k] = t.grupo[k] + v;
                t.geral[k] = t.geral[k] + v;
                ++k;
            }
        }
        ++t.linhasGrupo;
        ++t.linhas;
        linhas << std::move(l);
    }
    if (agrupa && r.dados.Linhas() > 0)
        fechaGrupo();
    if (somas > 0)
        linhas << Linha{Linha::Resumo, LinhaTotais(r, r.rotuloGeral, t.geral)};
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

// Where things go on a page, in device pixels.
struct Geometria {
    double largura = 0, altura = 0;
    double alturaLinha = 0, alturaCabecalho = 0, alturaColunas = 0;
    QList<double> x, w;  // per column
    int linhasPorPagina = 1;
};

QStringList LinhasCabecalho(const BandReport& r)
{
    QStringList l = r.empresa;
    l << r.cabecalho;
    return l;
}

Geometria Mede(const BandReport& r, const QRectF& area, double dpi, const QFontMetricsF& corpo,
               const QFontMetricsF& titulo)
{
    Geometria g;
    g.largura = area.width();
    g.altura = area.height();
    // Detail runs are drawn as texts of several lines: their rows step by the font's line spacing.
    g.alturaLinha = corpo.lineSpacing();
    const int linhasTopo = std::max<int>(1, int(LinhasCabecalho(r).size()));
    g.alturaCabecalho = titulo.height() * 1.4 + linhasTopo * g.alturaLinha + g.alturaLinha * 0.5;
    g.alturaColunas = g.alturaLinha * 1.3;
    double total = 0;
    for (const ReportColumn& c : r.colunas)
        total += std::max(1.0, c.larguraMm) * dpi / 25.4;
    const double escala = total > g.largura ? g.largura / total : 1.0;
    const double folga = corpo.averageCharWidth() * 0.5;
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

QString Cabe(const QFontMetricsF& fm, const QString& texto, double largura)
{
    // Measuring shapes the text: skip it when even the widest characters would fit.
    if (texto.size() * fm.maxWidth() <= largura || fm.horizontalAdvance(texto) <= largura)
        return texto;
    return fm.elidedText(texto, Qt::ElideRight, largura);
}

}  // namespace

bool Imprime(const BandReport& r, QPrinter& printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QList<Linha> linhas = Executa(r);
    QFont fCorpo = p.font();
    fCorpo.setPointSize(kPontosCorpo);
    fCorpo.setBold(false);
    QFont fNegrito = fCorpo;
    fNegrito.setBold(true);
    QFont fTitulo = fCorpo;
    fTitulo.setPointSize(kPontosTitulo);
    fTitulo.setBold(true);
    const QFontMetricsF mCorpo(fCorpo, &printer), mNegrito(fNegrito, &printer), mTitulo(fTitulo, &printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const Geometria g = Mede(r, area, printer.resolution(), mCorpo, mTitulo);
    const QList<int> inicios = Pagina(linhas, g.linhasPorPagina);
    const int paginas = int(inicios.size());
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    const QStringList topo = LinhasCabecalho(r);
    const double base = mCorpo.ascent();

    for (int pg = 0; pg < paginas; ++pg) {
        if (pg > 0)
            printer.newPage();
        // Page header.
        p.setFont(fTitulo);
        p.drawText(QRectF(0, 0, g.largura, mTitulo.height() * 1.4), Qt::AlignHCenter | Qt::AlignVCenter, r.titulo);
        double y = mTitulo.height() * 1.4;
        p.setFont(fCorpo);
        QString direita = QStringLiteral("Página %1 de %2").arg(pg + 1).arg(paginas);
        if (r.dataHora)
            direita = agora + QStringLiteral("   ") + direita;
        const double wDireita = mCorpo.horizontalAdvance(direita);
        p.drawText(QPointF(g.largura - wDireita, y + base), direita);
        for (int i = 0; i < topo.size(); ++i) {
            const double limite = i == 0 ? g.largura - wDireita - mCorpo.averageCharWidth() * 2 : g.largura;
            p.drawText(QPointF(0, y + base), Cabe(mCorpo, topo[i], limite));
            y += g.alturaLinha;
        }
        y = g.alturaCabecalho;
        // Column header.
        p.setFont(fNegrito);
        p.drawLine(QPointF(0, y), QPointF(g.largura, y));
        for (int k = 0; k < r.colunas.size(); ++k) {
            const ReportColumn& c = r.colunas[k];
            const QString t = Cabe(mNegrito, c.titulo, g.w[k]);
            const double dx = (c.alinhamento & Qt::AlignRight) ? g.w[k] - mNegrito.horizontalAdvance(t) : 0;
            p.drawText(QPointF(g.x[k] + dx, y + base + g.alturaLinha * 0.15), t);
        }
        y += g.alturaColunas;
        p.drawLine(QPointF(0, y - g.alturaLinha * 0.1), QPointF(g.largura, y - g.alturaLinha * 0.1));
        // Lines of this page.
        const int fim = pg + 1 < paginas ? inicios[pg + 1] : int(linhas.size());
        for (int i = inicios[pg]; i < fim; ++i) {
            const Linha& l = linhas[i];
            if (l.tipo == Linha::Detalhe) {
                // A run of detail lines goes out one column at a time, as one text of
                // several lines: a PDF page costs per call, not per line.
                int j = i;
                while (j < fim && linhas[j].tipo == Linha::Detalhe)
                    ++j;
                p.setFont(fCorpo);
                for (int k = 0; k < r.colunas.size(); ++k) {
                    QString coluna;
                    bool vazia = true;
                    for (int m = i; m < j; ++m) {
                        if (m > i)
                            coluna += QLatin1Char('\n');
                        const QString c = linhas[m].celulas.value(k);
                        if (!c.isEmpty()) {
                            coluna += Cabe(mCorpo, c, g.w[k]);
                            vazia = false;
                        }
                    }
                    if (vazia)
                        continue;
                    const Qt::Alignment h = r.colunas[k].alinhamento & Qt::AlignHorizontal_Mask;
                    p.drawText(QRectF(g.x[k], y, g.w[k], (j - i) * g.alturaLinha + g.alturaLinha),
                               int(h ? h : Qt::AlignLeft) | Qt::AlignTop | Qt::TextDontClip, coluna);
                }
                y += (j - i) * g.alturaLinha;
                i = j - 1;
                continue;
            }
            const bool negrito = l.tipo != Linha::Detalhe;
            const QFontMetricsF& fm = negrito ? mNegrito : mCorpo;
            p.setFont(negrito ? fNegrito : fCorpo);
            if (l.tipo == Linha::CabecalhoGrupo || l.tipo == Linha::ResumoTexto) {
                p.drawText(QPointF(g.x.value(0), y + base), Cabe(fm, l.celulas.value(0), g.largura));
            } else {
                if (l.tipo != Linha::Detalhe)
                    p.drawLine(QPointF(0, y), QPointF(g.largura, y));
                for (int k = 0; k < r.colunas.size() && k < l.celulas.size(); ++k) {
                    const QString& s = l.celulas[k];
                    if (s.isEmpty())
                        continue;
                    const ReportColumn& c = r.colunas[k];
                    // A caption of a totals line may run over the empty columns on its right.
                    double w = g.w[k];
                    if (l.tipo != Linha::Detalhe && !c.soma)
                        for (int j = k + 1; j < l.celulas.size() && l.celulas[j].isEmpty(); ++j)
                            w = g.x[j] + g.w[j] - g.x[k];
                    const QString t = Cabe(fm, s, w);
                    double dx = 0;
                    if (c.alinhamento & Qt::AlignRight)
                        dx = g.w[k] - fm.horizontalAdvance(t);
                    else if (c.alinhamento & Qt::AlignHCenter)
                        dx = (g.w[k] - fm.horizontalAdvance(t)) / 2;
                    p.drawText(QPointF(g.x[k] + dx, y + base), t);
                }
            }
            y += g.alturaLinha;
        }
        if (r.aoPaginar)
            r.aoPaginar(pg + 1, paginas);
    }
    return p.end();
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
