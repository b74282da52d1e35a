#pragma once
#include "stock_reports/SelecaoEstoque.h"

// "Exporta para Excel": copies the product, supplier or customer register into a
// new workbook and opens it with the desktop's spreadsheet program.
class TFormExpExcel : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormExpExcel(QWidget* parent = nullptr);
    QPushButton *BitBtn1, *BitBtn2, *BitBtn4;
    // The file of the last export (kept for the spreadsheet program).
    QString UltimoArquivo;
public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();

private:
    void Exporta(const QString& sql, bool produtos);
};
