#pragma once
#include "foundation/Kits.h"

#include <QDialog>

class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;

// The composed products ("kits"): name, price and kitchen printer, their
// compositions, the kit list and the recipe sheet.
class TFormKit : public QDialog {
    Q_OBJECT
public:
    explicit TFormKit(QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QTableWidget* DBGrid1;
    QLineEdit* DBEdit1;  // "Codigo" (not editable)
    QLineEdit* EditNovo;  // the code of a new kit, shown over the code
    QLineEdit* DBEdit2;  // "Nome"
    QLineEdit* DBEdit3;  // "Valor"
    QLineEdit* DBEdit4;  // "Imp Coz (1..4)"
    QPushButton* BitBtn1;  // "Novo Kit"
    QPushButton* BitBtn2;  // "Confirma"
    QPushButton* BitBtn3;  // "Incluir/Alterar" + "Composição"
    QPushButton* BitBtn4;  // "Excluir"
    QPushButton* BitBtn5;  // "Retornar"

    QList<Kits::Kit> kits;
    // The composed product on show; nullptr when there is none.
    const Kits::Kit* Atual() const;
    void VaiPara(const QString& codigo);

    void done(int r) override;

public slots:
    void BitBtn1Click();
    void EditNovoExit();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void VisualizarArquivos();
    void RelatorioKits();
    void ImprimirComposicao();
    void Ajuda();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Carrega();
    void Mostra();
    bool saindo_ = false;
};
