#pragma once
// The tools panel ("Toolitems"): the tool pictures of the selected list row. For now it keeps
// the row's tool list as the working list hands it over and shows the empty picture area;
// the pictures themselves and their editing come with the picture selector.
// Reads worktools (through the working list).

#include <QStringList>
#include <QWidget>

namespace sweepbook {

class frmToolitems : public QWidget
{
    Q_OBJECT
public:
    explicit frmToolitems(QWidget *parent = nullptr);

    // The requests of the working list: "erase" before the list changes, "dsp" after.
    void erase();
    void settools(const QStringList &tools);
    void dsp();

    const QStringList &Cleaningtoolslist() const { return m_Cleaningtoolslist; }

private:
    QWidget *m_filedsp = nullptr;
    QStringList m_Cleaningtoolslist;
};

} // namespace sweepbook
