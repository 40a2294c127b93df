#pragma once
// The base of the game's UI screens and panels. On top of the UI task base it
// owns a list of elements that it updates and submits for drawing every
// frame, a list of child screens that it drives from its own steps, and an
// open/close state word its owner polls. It builds a screen's elements from
// static part tables and offers four element creators that subclasses
// replace (the battle HUD passes its own follow mode).
//
// A screen made with task names runs from its own two frame tasks; one made
// with the default constructor runs only while a parent holds it in its
// child list.

#include <cstdint>

#include "kxkernelmemory.h"
#include "math/zokxmatrix.h"
#include "std/zokxlist.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"

class kxUiAnm;
class kxUiClump;
class kxUiSprite;
class kxUiTexture;

// One row of a static part table.
struct kxUiPartDesc {
  enum Kind : int32_t { kAnm = 0, kClump = 1, kSprite = 2 };
  // parentIndex: the builder's default parent / no parent; 0..count-1 name
  // the part of an earlier row; count and above an entry of the extra
  // parents.
  static constexpr int32_t kDefaultParent = -1;
  static constexpr int32_t kNoParent = -2;
  // startFrame: leave the time alone / jump to the end time.
  static constexpr int32_t kKeepTime = -1;
  static constexpr int32_t kEndTime = -2;

  const char* file;        // UI file; a row without file or node is skipped
  const char* node;        // layout node of that file
  const char* attachNode;  // node of the parent that the element follows, or null
  int32_t kind;
  int32_t parentIndex;
  uint32_t applyMatrix;  // animation and clump: place by the builder's matrix
  uint32_t hold;         // animation: held play state
  uint32_t visible;      // initial visible and active flag
  int32_t startFrame;    // animation: frame at 30 a second, or kKeepTime / kEndTime
};

// What a gauge animation shows: value of maximum, and the play speeds toward
// a larger value and toward a smaller (or the same) one.
struct kxUiGaugeAnmParam {
  float value;
  float maximum;
  float forwardSpeed;
  float backSpeed;
};

// A colour whose alpha swings between two values on a sine of the phase.
struct kxUiPulseColorParam {
  float minAlpha;
  float maxAlpha;
  float red;
  float green;
  float blue;
  float alpha;     // the alpha of the last advance
  uint32_t phase;  // degrees
  uint32_t step;   // degrees per advance
};

// Holds the child screens of a screen; deleting it deletes every child.
// Children are made with kxNew (or ZOKX_NEW) in the owner's heap.
class kxUiAnmCtrlCallbackInterface {
 public:
  explicit kxUiAnmCtrlCallbackInterface(int heapId);
  virtual ~kxUiAnmCtrlCallbackInterface();
  kxUiAnmCtrlCallbackInterface(const kxUiAnmCtrlCallbackInterface&) = delete;
  kxUiAnmCtrlCallbackInterface& operator=(const kxUiAnmCtrlCallbackInterface&) = delete;

 protected:
  // Deletes every child (under the current heap) and empties the list.
  void DeleteChildren();

  zokxList<kxUiTaskBase*> children;
};

class kxUiObjectBase : public kxUiTaskBase, public kxUiAnmCtrlCallbackInterface {
 public:
  // The UI draw layer the creators make elements in.
  static constexpr int32_t kElementLayer = 5;
  // State word values: idle, opening, open, closing, closed.
  enum State : int32_t { kIdle = 0, kOpening = 2, kOpened = 3, kClosing = 4, kClosed = 5 };
  enum OpenClose : int32_t { kRequestOpen = 0, kRequestClose = 1 };
  // The width of the UI reference screen, about which mirrored screens flip.
  static constexpr float kScreenWidth = 1280.0f;

  // No frame tasks: driven by a parent's child list.
  kxUiObjectBase();
  // Both frame tasks at once (game screens pass priorities 28 and 115).
  kxUiObjectBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                 int32_t drawPriority, uint32_t drawMask);
  // ReleaseAll; then the element list, the child list and the tasks go.
  ~kxUiObjectBase() override;

  // The elements' Ctrl (active ones), then every child's Ctrl.
  void Ctrl() override;
  // Draw requests for every element, then every child's Draw.
  void Draw() override;

  virtual void ResetState() { state = kIdle; }
  // Deletes the elements, the children and the part array.
  virtual void ReleaseAll();
  virtual bool IsClosed() const { return state == kClosed; }
  virtual bool IsOpened() const { return state > kOpening; }
  // Open starts opening, close starts closing; other kinds change nothing.
  virtual void RequestOpenClose(int32_t kind);

  // Builds the part array once (nothing while one exists or for a count of
  // 0 or less): every row placed by the identity, or by the screen mirror
  // when `mirror` is set; applied only to rows that ask for the matrix.
  virtual void CreateParts(const kxUiPartDesc* table, int32_t count, kxUiObject* defaultParent, int32_t mirror,
                           kxUiObject* const* extraParents);
  // The same, mirroring exactly the rows that ask for the matrix.
  virtual void CreatePartsMirrored(const kxUiPartDesc* table, int32_t count, kxUiObject* defaultParent,
                                   kxUiObject* const* extraParents);
  // One element of one row into *out, following the row's attach node of
  // `parent` in the "matrix" mode.
  virtual void CreatePart(kxUiObject** out, const kxUiPartDesc* row, kxUiObject* parent, const zokxMatrix44& matrix);
  virtual void BuildParts(const kxUiPartDesc* table, kxUiObject** out, kxUiObject* defaultParent, int32_t count,
                          int32_t mirror, kxUiObject* const* extraParents);
  virtual void BuildPartsMirrored(const kxUiPartDesc* table, kxUiObject** out, kxUiObject* defaultParent, int32_t count,
                                  kxUiObject* const* extraParents);

  // Element creators: with file and node, an element of the creator's class
  // on layer 5, loaded from (file, node) and appended to `list` (the game's
  // default element list when null), stored in *out and returned; with an
  // attach node and a parent it follows that node of the parent in
  // `followMode` ("pos", "matrix", "pos_only", "pos_scale"). Without file
  // or node: null, *out untouched.
  virtual kxUiAnm* CreateAnmPart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                 const char* attachNode, kxUiObject* parent, const char* followMode);
  virtual kxUiClump* CreateClumpPart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                     const char* attachNode, kxUiObject* parent, const char* followMode);
  virtual kxUiSprite* CreateSpritePart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                       const char* attachNode, kxUiObject* parent, const char* followMode);
  // The texture follows its node's opacity too.
  virtual kxUiTexture* CreateTexturePart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                         const char* attachNode, kxUiObject* parent, const char* followMode);

  // The time a gauge animation shows for value / maximum (0 for a maximum
  // of 0 or less), on the end time cut to whole frames of the current frame
  // rate and times `scale`; the speed is the back speed when the animation
  // already stands at or past that ratio, else the forward speed.
  static void CalcGaugeTime(kxUiAnm* anm, const kxUiGaugeAnmParam* gauge, int32_t* outTime, float* outSpeed,
                            float scale);
  // Sets the gauge time at once, or plays toward it at the gauge's speed.
  static void SetGaugeAnm(kxUiAnm* anm, const kxUiGaugeAnmParam* gauge, int32_t immediate);
  // alpha = min + (max - min) x sin(phase + step); applied with the time to
  // the animation when one is given; stored with the new phase on advance.
  static void UpdatePulseColor(kxUiAnm* anm, kxUiPulseColorParam* pulse, int32_t time, int32_t advance);

  // The screen mirror of the reference screen: x' = 1280 - x.
  static zokxMatrix44 MirrorMatrix();

  kxUiObjectList& GetElements() { return elements; }
  const zokxList<kxUiTaskBase*>& GetChildren() const { return children; }
  // Takes ownership of a child screen made with kxNew.
  void AddChild(kxUiTaskBase* child);
  kxUiObject* GetPart(int32_t index) const {
    return parts != nullptr && index >= 0 && index < partCount ? parts[index] : nullptr;
  }
  int32_t GetPartCount() const { return partCount; }
  int32_t GetState() const { return state; }

 protected:
  // Takes a child out of the children and deletes it in this object's
  // heap; nothing without one.
  template <class Child>
  void DeleteOwnChild(Child*& child) {
    if (child == nullptr) return;
    PushHeap();
    children.remove(child);
    kxDelete(child);
    child = nullptr;
    PopHeap();
  }

  kxUiObjectList elements;
  int32_t state = kIdle;
  kxUiObject** parts = nullptr;
  int32_t partCount = 0;

 private:
  void FreeParts();
  static kxUiObjectList* ListOrDefault(kxUiObjectList* list);
};
