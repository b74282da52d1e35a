#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QToolButton;

// "Exporta para Excel": copies the product, supplier or customer register into a
// new workbook, saved in the folder shown (the program's folder unless the user
// picks another) as the list's name and the day, and opens it with the desktop's
// spreadsheet program; when none opens it, says where it was saved.
class TFormExpExcel : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormExpExcel(QWidget* parent = nullptr);
    QPushButton *BitBtn1, *BitBtn2, *BitBtn4;
    QLineEdit* Pasta;             // "Salvar em" (read-only)
    QToolButton* SpeedButtonPasta;  // "...": picks the folder
    // The file of the last export.
    QString UltimoArquivo;
    // "Nenhum programa ... gravada em:" + the file.
    static QString MensagemGravada(const QString& arquivo);
public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void SpeedButtonPastaClick();

private:
    void Exporta(const QString& sql, const QString& lista, bool produtos);
};
