#include "quorvaleschema.h"

#include "listgroup.h"
#include "schema.h"
#include "tag.h"
#include "taskcomment.h"
#include "taskitem.h"
#include "tasklist.h"

using namespace Qt::StringLiterals;

const Schema &QuorvaleSchema::current()
{
    static const Schema schema(u"1.0.0"_s,
                               {
                                   &TaskItem::staticEntityType(),
                                   &TaskList::staticEntityType(),
                                   &ListGroup::staticEntityType(),
                                   &Tag::staticEntityType(),
                                   &TaskComment::staticEntityType(),
                               });
    return schema;
}
