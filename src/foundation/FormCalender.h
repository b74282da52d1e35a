#pragma once
#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The calendar of F3: a month view with its title, the previous and next month,
// "&OK" and Escape to close. Returns nothing.
class TFormCalender : public QDialog {
    Q_OBJECT
public:
    explicit TFormCalender(QWidget* parent = nullptr);

    QCalendarWidget* Calendar1;
    QLabel* Label1;               // "dezembro, 2021"
    QPushButton* SpeedButton1;    // previous month
    QPushButton* SpeedButton2;    // next month
    QPushButton* BitBtn1;         // "&OK"

    // "MMMM, YYYY" in Portuguese.
    static QString Titulo(const QDate& data);

public slots:
    void Calendar1Change();
};
