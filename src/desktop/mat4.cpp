#include "desktop/mat4.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace velorin {

Vec3 transformPoint(const Mat4& matrix, Vec3 p) {
    const glm::vec4 q = matrix * glm::vec4(p, 1);
    return q.w != 0 ? Vec3(q) / q.w : Vec3(q);
}

Mat4 placement(Vec3 position, Quat rotation, Vec3 size) {
    return glm::scale(glm::translate(Mat4(1), position) * glm::mat4_cast(rotation), size);
}

Mat4 viewFrom(Vec3 eye, Quat rotation) {
    // Scene space is right-handed, so an eye facing +z with +y up has its right towards -x,
    // which is what a look along that line gives.
    return glm::lookAt(eye, eye + rotate(rotation, {0, 0, 1}), rotate(rotation, {0, 1, 0}));
}

Mat4 perspective(float fovDegrees, float aspect, float near, float far) {
    return glm::perspective(glm::radians(fovDegrees), aspect, near, far);
}

}  // namespace velorin
