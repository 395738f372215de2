// Transforms keep their world matrix until they or a parent move: every way of moving one
// must reach the transforms below it, however deep, and only those.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// The world matrix worked out from the local poses up the chain, with nothing kept.
Matrix4x4 FromScratch(const Transform& t) {
    Matrix4x4 m = t.LocalMatrix();
    // Each parent is multiplied on the left, giving root * middle * leaf for the leaf; the other
    // order would apply the parent's pose before the child's.
    for (const Transform* p = t.Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
}

void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b, const std::string& what) {
    // The tolerance allows for float rounding, as the two matrices may be reached by different
    // sums.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << what << ", element " << i;
}

class TransformTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        // The base set-up goes first because Build creates its objects in the fixture's world.
        WorldTest::SetUp();
        Build();
    }
    // A root with a rotated middle and a scaled leaf below it, and another root beside.
    void Build() {
        // Each call makes four new objects and points the members at them. Those of an earlier
        // call stay in the world but are no longer reached through the fixture.
        root = &world().CreateObject("root")->GetTransform();
        middle = &world().CreateObject("middle", &root->GetObject())->GetTransform();
        leaf = &world().CreateObject("leaf", &middle->GetObject())->GetTransform();
        other = &world().CreateObject("other")->GetTransform();
        root->SetLocalPosition({1, 2, 3});
        middle->SetLocalPosition({0, 0, 4});
        // The quarter turn swings the leaf's offset from the x axis onto the z axis, so a rotation
        // that fails to reach the leaf shows up in its position too.
        middle->SetLocalEulerAngles({0, 90, 0});
        leaf->SetLocalPosition({2, 0, 0});
        // The uneven scale sits on the leaf, which has no children, so no rotation below it can
        // turn it into shear.
        leaf->SetLocalScale({1, 2, 1});
        // Both moved and turned, so that putting middle under it with the world pose kept or with
        // the local pose kept gives different local poses.
        other->SetPosition({-5, 0, 0});
        other->SetEulerAngles({0, 0, 45});
    }

  public:  // the cases' moves reach them
    Transform *root = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
};

TEST_F(TransformTest, EveryMoveOfAParentReachesTheMatricesBelowIt) {
    struct Case {
        const char* move;
        // Takes the fixture as an argument and reads its pointers when run, because Build replaces
        // them before each case.
        std::function<void(TransformTest&)> apply;
    };
    const std::vector<Case> cases = {
        {"root's local position",
         [](TransformTest& t) {
             t.root->SetLocalPosition({7, 0, 0});
         }},
        {"root's world position",
         [](TransformTest& t) {
             t.root->SetPosition({0, -3, 1});
         }},
        {"root's local rotation",
         [](TransformTest& t) {
             t.root->SetLocalRotation(Quaternion::Euler({0, 0, 30}));
         }},
        {"root's Euler angles",
         [](TransformTest& t) {
             t.root->SetEulerAngles({10, 20, 0});
         }},
        {"root's scale",
         [](TransformTest& t) {
             t.root->SetLocalScale({2, 2, 2});
         }},
        {"root rotated",
         [](TransformTest& t) {
             t.root->Rotate({0, 45, 0});
         }},
        {"root translated",
         [](TransformTest& t) {
             t.root->Translate({0, 1, 0}, true);
         }},
        {"root looking at a point",
         [](TransformTest& t) {
             t.root->LookAt({10, 0, 10});
         }},
        {"middle's local position",
         [](TransformTest& t) {
             t.middle->SetLocalPosition({1, 1, 1});
         }},
        {"middle's world rotation",
         [](TransformTest& t) {
             t.middle->SetRotation(Quaternion::Euler({0, -60, 0}));
         }},
        {"middle moved under another parent, keeping its world pose",
         [](TransformTest& t) { t.middle->SetParent(t.other, true); }},
        {"middle moved under another parent, keeping its local pose",
         [](TransformTest& t) { t.middle->SetParent(t.other, false); }},
        {"middle taken out of the hierarchy",
         [](TransformTest& t) { t.middle->SetParent(nullptr); }},
        {"the new parent moved after middle was put under it",
         [](TransformTest& t) {
             // Asking for the leaf's matrix after the change of parent makes it kept again.
             // Without that, it could still be out of date from SetParent, and the move of the new
             // parent would prove nothing about the new link.
             t.middle->SetParent(t.other, false);
             (void)t.leaf->LocalToWorldMatrix();
             t.other->SetLocalPosition({3, 3, 3});
         }},
    };
    for (const Case& c : cases) {
        Build();  // a fresh hierarchy each time
        // Asked once before the move, so every matrix is kept.
        for (Transform* t : {root, middle, leaf}) (void)t->WorldToLocalMatrix();
        c.apply(*this);
        for (Transform* t : {root, middle, leaf}) {
            const std::string what = std::string(c.move) + ": " + t->GetObject().Name();
            // The expected matrix comes from the local poses as they are after the move, so a new
            // case needs no worked-out numbers. A matrix kept from before the move differs from
            // it.
            ExpectMatrixNear(t->LocalToWorldMatrix(), FromScratch(*t), what);
            // The inverse is compared separately, since it could be out of date while the forward
            // matrix is right.
            ExpectMatrixNear(t->WorldToLocalMatrix(), FromScratch(*t).Inverse(), what);
            // Transforming the origin gives the transform's world position, which Position must
            // agree with.
            const Vector3 p = t->Position(), q = FromScratch(*t).MultiplyPoint3x4({});
            EXPECT_NEAR((p - q).Magnitude(), 0.0f, 1e-4f) << what;
        }
    }
}

TEST_F(TransformTest, AChildsMoveLeavesItsParentAndSiblingsWhereTheyWere) {
    // Shares its parent with the leaf, so it would show a move that spread sideways as well as
    // down.
    Transform* sibling = &world().CreateObject("sibling", &middle->GetObject())->GetTransform();
    sibling->SetLocalPosition({0, 5, 0});
    // Held by value, so the comparison below is with the state before the leaf moves.
    const Matrix4x4 middleBefore = middle->LocalToWorldMatrix();
    const Vector3 siblingBefore = sibling->Position();
    leaf->SetLocalPosition({9, 9, 9});
    ExpectMatrixNear(middle->LocalToWorldMatrix(), middleBefore, "middle");
    EXPECT_NEAR((sibling->Position() - siblingBefore).Magnitude(), 0.0f, 1e-6f);
    // The leaf itself must still follow its own move; leaving everything unchanged is not enough.
    ExpectMatrixNear(leaf->LocalToWorldMatrix(), FromScratch(*leaf), "leaf");
}

}  // namespace
}  // namespace engine
