// OrderedList keeps its items in order of the number each was entered with, leaves holes where items
// were removed, and keeps a walk at its place when items are entered meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/OrderedList.h"

namespace engine::testing {
namespace {

using Names = std::vector<std::string>;

struct Named {
    uint64_t order;
    std::string name;
};

/// The items in slot order, holes left out.
Names Items(const OrderedList<const Named*>& list) {
    Names out;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) out.push_back(list[i]->name);
    return out;
}

class OrderedLists : public ::testing::Test {
protected:
    // a..h, entered with orders 10, 20, …, 80.
    std::vector<Named> named = {{10, "a"}, {20, "b"}, {30, "c"}, {40, "d"}, {50, "e"}, {60, "f"}, {70, "g"}, {80, "h"}};
    OrderedList<const Named*> list;
    void Enter(const Named& n) { list.Insert(n.order, &n); }
};

TEST_F(OrderedLists, ItemsEnteredInAnyOrderStayInOrderThroughRemovalsHoleReuseAndSqueezing) {
    for (size_t i : {4, 0, 7, 2, 1, 6, 3, 5}) Enter(named[i]);
    EXPECT_EQ(Items(list), (Names{"a", "b", "c", "d", "e", "f", "g", "h"}));

    EXPECT_TRUE(list.Remove(30));
    EXPECT_FALSE(list.Remove(30));  // gone already
    EXPECT_FALSE(list.Remove(35));  // never there
    EXPECT_EQ(list.size(), 8u);     // a hole, not a shift
    Enter(named[2]);                // back into its own hole
    EXPECT_EQ(list.size(), 8u);
    EXPECT_EQ(Items(list), (Names{"a", "b", "c", "d", "e", "f", "g", "h"}));

    for (uint64_t order : {10, 20, 40, 50, 70}) list.Remove(order);
    EXPECT_LT(list.size(), 8u);  // more than half were holes: squeezed out
    EXPECT_EQ(Items(list), (Names{"c", "f", "h"}));
    Enter(named[3]);
    Enter(named[0]);
    EXPECT_EQ(Items(list), (Names{"a", "c", "d", "f", "h"}));
}

TEST_F(OrderedLists, AWalkVisitsItemsEnteredAfterItsPlaceButNotThoseBeforeOrRemovedAhead) {
    for (size_t i : {1, 3, 5, 7}) Enter(named[i]);  // b d f h
    Names visited;
    list.Walk([&](const Named* n) {
        visited.push_back(n->name);
        if (n->name == "d") {
            Enter(named[0]);     // a: before the walk's place
            Enter(named[4]);     // e: just after it
            list.Remove(80);     // h: ahead, gone before it is reached
            Enter(named[6]);     // g: ahead
            list.Remove(40);     // d itself: already visited
            for (uint64_t o : {20, 60}) list.Remove(o);  // mostly holes now, but no squeezing during a walk
        }
    });
    EXPECT_EQ(visited, (Names{"b", "d", "e", "g"}));
    EXPECT_EQ(Items(list), (Names{"a", "e", "g"}));
}

} // namespace
} // namespace engine::testing
