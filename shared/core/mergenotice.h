#pragma once
// What a merge did, in the user's words, for the notice that tells what came from where: a
// short count for the notice line and a line for each thing taken or decided, for its details.

#include "shared/core/recordmerge.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace shared::merge {

struct Names
{
    // A record as the user knows it ("毎週指定曜日 2"), from its key.
    std::function<QString(const QString &key)> record;
    // A field ("曜日"); empty where a record has only the one field.
    std::function<QString(qsizetype field)> field;
    // A value as the user knows it ("月曜日" for 1); without it, the value as it is.
    std::function<QString(const QString &key, qsizetype field, const QString &value)> value;
    // What a whole record holds, for one added or deleted ("毎週 水曜日「資源ごみ」"); without
    // it, the record is named only.
    std::function<QString(const QString &key, const QStringList &fields)> content;
    QString ours;   // where ours comes from: "この画面", the data file's name
    QString theirs; // where theirs comes from: "ほかのプログラム", "競合コピー"
};

// The names for a settings file merged by key (threewayini, twowayini): a key by its caption in
// captions (looked up by its name, the letters A to Z made small, without its section), other
// keys and lines as they are written; values as they are, long ones shortened.
Names settingsnames(const QHash<QString, QString> &captions, const QString &ours,
                    const QString &theirs);

// "ほかのプログラムから 2 件を取り込みました。両方で変更された 1 件は…": empty when nothing was
// taken or decided.
QString summary(const QList<Event> &events, const Names &names);

// One line for each event.
QStringList describe(const QList<Event> &events, const Names &names);

} // namespace shared::merge
