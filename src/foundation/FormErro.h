/*
 * Declares the connection-failure dialog; after it closes, Abortou() tells the caller whether
 * Abortar was chosen.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Shown when the database server cannot be reached.
class TFormErro : public QDialog {
    Q_OBJECT
public:
    explicit TFormErro(const QString& ipServidor, QWidget* parent = nullptr);
    bool Abortou() const { return abortou_; }

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* BitBtnAbortar;
    QPushButton* BitBtnConectar;

public slots:
    void AbortarClick();
    void ConectarClick();

private:
    bool abortou_ = false;
};
