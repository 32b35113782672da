#pragma once
// The settings dialog: one chooser (day or weekday) and one label field for each of the 24
// collection rules. It copies `ruletable` into its fields when it opens and copies them back
// only on OK; closing it any other way leaves the table as it was.
//
// A line below the fields describes the rule whose chooser or text field has the focus, as
// the fields stand: what it means and the next days on which the calendar will show it.

#include "binroster/core/ruletable.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace binroster {

class frmSettings : public QDialog
{
    Q_OBJECT
public:
    frmSettings(RuleTable &table, QWidget *parent = nullptr);

    // The choosers and text fields in the order of the table: entry k has chooser(k) and
    // textfield(k).
    QComboBox *chooser(int index) const { return m_choosers[std::size_t(index)]; }
    QLineEdit *textfield(int index) const { return m_textfields[std::size_t(index)]; }

    // OK: writes every field back into the table and closes.
    void storeandclose();

    // The table as the fields stand now.
    RuleTable fieldstable() const;

    // The rule described below the fields (the last one whose field had the focus), or −1.
    int describedrule() const { return m_describedrule; }
    QLabel *descriptionline() const { return m_description; }

    // The chooser's value as a rule's choice: the index picked from its list, −1 when none is
    // (a day typed by hand without picking it from the list counts as none).
    static int pickedindex(const QComboBox *chooser);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Group;
    void buildgroup(const Group &group);
    void filltable();
    void describe();

    RuleTable &m_table;
    std::vector<QComboBox *> m_choosers;
    std::vector<QLineEdit *> m_textfields;
    QLabel *m_description = nullptr;
    int m_describedrule = -1;
};

} // namespace binroster
