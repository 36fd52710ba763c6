// Gathering and ordering the frame's draws.
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

// Empties both lists but keeps their storage. Gather only appends, so a frame runs Clear first,
// then Gather for each scene it draws, then Sort once; reading the lists before Sort gives
// gathering order.
void RenderList::Clear() {
  opaque_.clear();
  blended_.clear();
}

// Walks the active objects and turns each enabled component of a drawable kind into an item. Items
// hold a library index and copies of the values, not pointers into the scene.
void RenderList::Gather(const Scene& scene, const Matrix4& worldToCamera) {
  AssetLibrary<Mesh>& meshes = MeshLibrary::Get();
  AssetLibrary<Sprite>& sprites = SpriteLibrary::Get();
  for (const auto& object : scene.objects()) {
    if (object->IsMarkedForDestroy() || !object->activeInHierarchy()) {
      continue;
    }
    for (const auto& component : object->components()) {
      if (!component->enabled()) {
        continue;
      }
      // The casts are tried in turn and the first match wins; a component of any other kind adds
      // nothing.
      if (const auto* mr = dynamic_cast<const MeshRenderer*>(component.get())) {
        // Alpha decides the list: 0 or less draws nothing, below 1 blends, and 1 or more counts as
        // opaque.
        if (mr->color.a <= 0.0f) {
          continue;
        }
        DrawItem item;
        item.kind = DrawItem::Kind::Mesh;
        item.asset = meshes.Resolve(mr->mesh);
        item.model = object->transform().localToWorldMatrix();
        item.color = mr->color;
        item.castsShadows = mr->castsShadows;
        // Column 3 of the world matrix is the object's position with w = 1, so the product is its
        // camera-space position.
        item.depth = (worldToCamera * item.model[3]).z;
        (mr->color.a < 1.0f ? blended_ : opaque_).push_back(item);
      } else if (const auto* sr = dynamic_cast<const SpriteRenderer*>(component.get())) {
        if (sr->color.a <= 0.0f) {
          continue;
        }
        DrawItem item;
        item.asset = sprites.Resolve(sr->sprite);
        const Vector2 size = sprites.at(item.asset).size;
        const Matrix4 world = object->transform().localToWorldMatrix();
        if (sr->billboard) {
          const Vector3 scale = object->transform().lossyScale();
          item.kind = DrawItem::Kind::Billboard;
          // Rotation and scale are dropped from the matrix; the object's scale goes into
          // billboardSize instead.
          item.model = Matrix4(1.0f);
          item.model[3] = world[3];
          item.billboardSize = Vector2(size.x * scale.x, size.y * scale.y);
        } else {
          item.kind = DrawItem::Kind::Sprite;
          item.model = world;
          // The quad lies in the x-z plane, so the sprite's height stretches the z column, not y.
          item.model[0] *= size.x;
          item.model[2] *= size.y;
        }
        item.color = sr->color;
        item.overModels = sr->overModels;
        item.depth = (worldToCamera * world[3]).z;
        // Sprites blend even at full alpha, since their pictures can have transparent pixels.
        blended_.push_back(item);
      } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(component.get())) {
        GatherParticles(*ps, worldToCamera);
      } else if (const auto* light = dynamic_cast<const Light*>(component.get())) {
        if (light->intensity <= 0.0f || light->range <= 0.0f) {
          continue;
        }
        DrawItem item;
        item.kind = DrawItem::Kind::Billboard;
        item.asset = sprites.Resolve(SpriteLibrary::kGlow);
        item.model[3] = Vector4(object->transform().position(), 1.0f);
        // A range of 5 gives a glow 1.5 across; from range 10 on it stays at 3.
        item.billboardSize = Vector2(std::min(light->range * kGlowSizePerRange, kMaxGlowSize));
        item.color = light->color;
        // With light alpha 1, intensity 1 gives 0.55, and intensity 2 would give 1.1 and is held
        // at 1.
        item.color.a = std::min(1.0f, light->color.a * light->intensity * kGlowOpacity);
        item.depth = (worldToCamera * item.model[3]).z;
        item.additive = true;
        blended_.push_back(item);
      }
    }
  }
}

void RenderList::GatherParticles(const ParticleSystem& effect, const Matrix4& worldToCamera) {
  if (effect.particleCount() == 0) {
    return;
  }
  // Resolved once for the whole effect, and not at all when it has no particles.
  const int sprite = SpriteLibrary::Get().Resolve(effect.sprite);
  for (const ParticleSystem::Particle& particle : effect.particles()) {
    if (particle.color.a <= 0.0f || particle.size <= 0.0f) {
      continue;
    }
    DrawItem item;
    item.kind = DrawItem::Kind::Billboard;
    item.asset = sprite;
    item.model[3] = Vector4(effect.WorldPosition(particle), 1.0f);
    item.billboardSize = Vector2(particle.size);
    item.color = particle.color;
    item.depth = (worldToCamera * item.model[3]).z;
    blended_.push_back(item);
  }
}

void RenderList::Sort() {
  // Ties keep their gathering order, as a stable sort would, but an in-place sort needs no buffer: the frame
  // allocates nothing once its lists have grown. A depth that is not a number sorts as 0, so the order stays
  // a strict one.
  for (std::size_t i = 0; i < opaque_.size(); ++i) {
    opaque_[i].order = static_cast<std::uint32_t>(i);
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.asset != b.asset ? a.asset < b.asset : a.order < b.order;
  });
  for (std::size_t i = 0; i < blended_.size(); ++i) {
    blended_[i].order = static_cast<std::uint32_t>(i);
    // A NaN would compare as equal to every depth, even to two that differ, which breaks the
    // ordering std::sort requires.
    if (std::isnan(blended_[i].depth)) {
      blended_[i].depth = 0.0f;
    }
  }
  // Depths 5, 2, 5 gathered in that order come out as items 0, 2, 1.
  std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
}

}  // namespace engine
