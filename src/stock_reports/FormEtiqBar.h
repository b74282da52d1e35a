#pragma once
#include "stock_reports/Etiquetas.h"

class QWidget;

// The bar-code label sheet report: reads "etiqueta1.INI" when created, then
// previews (and prints from the preview) the label rows.
class TFormEtiqBar {
public:
    TFormEtiqBar();
    Etiquetas::Folha folha;
    bool a4 = false;  // "Folha A4"; else Letter
    void Visualiza(QWidget* parent);
    // Paints the sheet into a PDF file (false when it cannot be written).
    bool SalvaPdf(const QString& arquivo) const;
};
