#pragma once
#include "stock_reports/Correcao.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Altera Lancamento": the selected stock card rows, edited or deleted one by one.
class TFormAltLan2 : public QDialog {
    Q_OBJECT
public:
    TFormAltLan2(const QString& codigo, const QDate& de, const QDate& ate, const QString& operador,
                 QWidget* parent = nullptr);
    QTableWidget* DBGrid1;
    QLineEdit* DBEdit1;  // "Codigo" (read-only)
    QLineEdit* DBEdit2;  // "Data"
    QLineEdit* DBEdit3;  // "Historico"
    QLineEdit* DBEdit4;  // "Entrada"
    QLineEdit* DBEdit5;  // "Saida"
    QPushButton* BitBtn4;  // "&Alterar Lanc."
    QPushButton* BitBtn1;  // "&Confirma"
    QPushButton* BitBtn2;  // "&Excluir"
    QPushButton* BitBtn3;  // "&Retornar"
    const QList<Correcao::Lancamento>& Linhas() const { return linhas_; }

public slots:
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Rele();
    void MostraAtual();
    void Habilita(bool sim);
    QString codigo_, operador_;
    QDate de_, ate_;
    QList<Correcao::Lancamento> linhas_;
};
