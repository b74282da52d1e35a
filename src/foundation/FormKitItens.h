#pragma once
#include "foundation/Kits.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// The composition list of one composed product. The opener sets Label1 (code),
// Label2 (name) and Label3 (price) before showing it.
class TFormKitItens : public QDialog {
    Q_OBJECT
public:
    explicit TFormKitItens(QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3;
    QLabel* LabelCusto;  // beside "Custo"
    QTableWidget* DBGrid1;
    QLineEdit* Edit2;  // "Cod Produto"
    QLineEdit* Edit3;  // "Nome do Produto"
    QLineEdit* Edit4;  // "Quantidade"
    QToolButton* SpeedButton1;  // product search
    QPushButton* BitBtn1;  // "Novo Prod"
    QPushButton* BitBtn2;  // "Confirma"
    QPushButton* BitBtn3;  // "Excluir"
    QPushButton* BitBtn4;  // "Retornar"

    QList<Kits::Componente> componentes;

public slots:
    void FormShow();
    void BitBtn1Click();
    void Edit2Enter();
    void Edit2Exit();
    void SpeedButton1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Carrega();
    void MostraEntrada(bool visivel);
    bool saindo_ = false;
};
