/*
 * The label-sheet report. The constructor loads the sheet geometry from its file. Preview and PDF
 * export paint the same folha through Etiquetas::Desenha and differ only in the device they draw
 * on.
 */
#include "stock_reports/FormEtiqBar.h"

#include <QPainter>

namespace {
const QString kTitulo = QStringLiteral("Etiquetas Codigo de Barra");
}

TFormEtiqBar::TFormEtiqBar()
{
    folha.geometria = Etiquetas::LeGeometria(Etiquetas::ArquivoGeometria());
}

bool TFormEtiqBar::SalvaPdf(const QString& arquivo) const
{
    return Etiquetas::SalvaPdf(arquivo, a4, kTitulo,
                               [this](QPagedPaintDevice& d, QPainter& p) { Etiquetas::Desenha(folha, d, p); });
}

void TFormEtiqBar::Visualiza(QWidget* parent)
{
    Etiquetas::Visualiza(kTitulo, a4, [this](QPagedPaintDevice& d, QPainter& p) { Etiquetas::Desenha(folha, d, p); },
                         parent);
}
