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
    // Where the workbook was saved, after why no program showed it: none found, or
    // `falha`, what the program that was started answered.
    static QString MensagemGravada(const QString& arquivo, const QString& falha = {});
public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void SpeedButtonPastaClick();

private:
    void Exporta(const QString& sql, const QString& lista, bool produtos);
};
