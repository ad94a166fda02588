/*
 * Checks how a CQZObjectList offers an event to its objects and who owns them, then how a CQZObj
 * keeps its name. Answering objects write each Update and each deletion into a shared log, so one
 * list of strings shows the order of both. Update asks from the tail towards the head and stops at
 * the first answer other than 0; that answer also decides whether the object stays, moves to the
 * tail or is deleted.
 */
#include "engine/object.h"
#include "engine/object_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An object that answers a fixed code and notes when it is asked and when it is deleted.
class Answering : public CQZObj {
public:
    Answering(const char* name, CQZReturnType answer, std::vector<std::string>* log)
        : CQZObj(name), answer_(answer), log_(log)
    {
    }
    // The log is written here too, so it must outlive the objects: the tests declare it before the
    // list.
    ~Answering() override { log_->push_back(std::string("deleted ") + GetName()); }

    CQZReturnType Update(CQZEvent*) override
    {
        log_->push_back(GetName());
        return answer_;
    }

private:
    CQZReturnType answer_;
    std::vector<std::string>* log_;
};

std::vector<std::string> Names(const CQZObjectList& list)
{
    std::vector<std::string> names;
    // The iterator tests false past the last object; the increment hands back the old position, so
    // the object is read before the step.
    for (auto it = list.Head(); it;)
        names.push_back((*it++)->GetName());
    return names;
}

using Strings = std::vector<std::string>;

TEST(ObjectList, TheFirstObjectFromTheTailThatAnswersTakesTheEvent)
{
    struct Case {
        const char* what;
        CQZReturnType a, b, c;
        CQZReturnType result;
        Strings asked;
        Strings after;
    };
    // With A, B, C in the list, C is asked first. Answer 1 deletes the object and 2 moves it to
    // the tail, yet Update returns 3 for these as for 3 and 7.
    const Case cases[] = {
        {"B moves to the back", 0, 2, 0, 3, {"C", "B"}, {"A", "C", "B"}},
        {"A is removed and deleted", 1, 0, 0, 3, {"C", "B", "A", "deleted A"}, {"B", "C"}},
        {"B handles it", 0, 3, 0, 3, {"C", "B"}, {"A", "B", "C"}},
        {"any other answer stops too", 0, 0, 7, 3, {"C"}, {"A", "B", "C"}},
        {"nobody answers", 0, 0, 0, 0, {"C", "B", "A"}, {"A", "B", "C"}},
        {"the tail moving stays at the tail", 0, 0, 2, 3, {"C"}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        Strings log;
        {
            CQZObjectList list;
            list.Append(new Answering("A", c.a, &log));
            list.Append(new Answering("B", c.b, &log));
            list.Append(new Answering("C", c.c, &log));
            EXPECT_EQ(list.Update(nullptr), c.result) << c.what;
            EXPECT_EQ(log, c.asked) << c.what;
            EXPECT_EQ(Names(list), c.after) << c.what;
            // Emptied so that the log then holds just the deletions made by the list's destructor:
            // two where A is already gone, otherwise three.
            log.clear();
        }
        // The list owns what is left in it.
        EXPECT_EQ(log.size(), c.after.size()) << c.what;
    }
}

TEST(ObjectList, AMovedObjectIsAskedFirstNextTime)
{
    Strings log;
    CQZObjectList list;
    list.Append(new Answering("A", 0, &log));
    list.Append(new Answering("B", 2, &log));
    list.Append(new Answering("C", 0, &log));
    list.Update(nullptr);
    log.clear();
    // B went to the tail in the first round, so it is asked before C now, and its answer stops the
    // round again.
    list.Update(nullptr);
    EXPECT_EQ(log, (Strings{"B"}));
    EXPECT_EQ(Names(list), (Strings{"A", "C", "B"}));
}

TEST(ObjectList, AnEmptyListTakesNothing)
{
    CQZObjectList list;
    EXPECT_EQ(list.Update(nullptr), 0);
}

TEST(ObjectList, DeleteRemovesAndDeletesEvenAnObjectNotInTheList)
{
    Strings log;
    CQZObjectList list;
    CQZObj* a = new Answering("A", 0, &log);
    list.Append(a);
    list.Append(new Answering("B", 0, &log));
    list.Delete(a);
    // The stranger was not appended, yet Delete frees it, so a caller must not use the pointer
    // afterwards. Null is accepted and changes nothing.
    list.Delete(new Answering("stranger", 0, &log));
    list.Delete(nullptr);
    EXPECT_EQ(log, (Strings{"deleted A", "deleted stranger"}));
    EXPECT_EQ(Names(list), (Strings{"B"}));
}

TEST(NamedObject, OwnsACopyOfItsNameAndNeverHasANullOne)
{
    CQZObj unnamed;
    ASSERT_NE(unnamed.GetName(), nullptr);
    EXPECT_STREQ(unnamed.GetName(), "");
    EXPECT_EQ(unnamed.Update(nullptr), 0);

    char name[] = "Prussia";
    CQZObj named(name);
    // Changing the caller's buffer must not reach the object's copy.
    name[0] = 'X';
    EXPECT_STREQ(named.GetName(), "Prussia");
    named.SetName("Germany");
    EXPECT_STREQ(named.GetName(), "Germany");
    // The argument points into the buffer being replaced, so the copy has to be made before the
    // old one is freed.
    named.SetName(named.GetName()); // its own name may be given back
    EXPECT_STREQ(named.GetName(), "Germany");
    named.SetName(nullptr);
    EXPECT_STREQ(named.GetName(), "");
}

} // namespace
