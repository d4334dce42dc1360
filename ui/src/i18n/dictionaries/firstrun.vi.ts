// Vietnamese texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Chào mừng bạn đến với {app}',
  'firstrun.subtitle': 'Vui lòng đọc và chấp nhận các thỏa thuận dưới đây trước khi bắt đầu',
  'firstrun.exit': 'Thoát',
  'firstrun.diag.consent':
    'Gửi thông tin chẩn đoán nếu khởi động thất bại (không bắt buộc — chỉ mã lỗi và thông tin môi trường, không có dữ liệu vụ việc)',
  'firstrun.agree': 'Tôi đã đọc và chấp nhận Điều khoản dịch vụ và Chính sách quyền riêng tư',
  'firstrun.start': 'Bắt đầu',
  'setup.title': 'Thiết lập lần đầu',
  'setup.sub': 'Hai lựa chọn, đều có thể đổi sau trong Cài đặt.',
  'setup.language': 'Ngôn ngữ giao diện',
  'setup.docLang': 'Ngôn ngữ tài liệu (số trang, tiêu đề mục khi xuất)',
  'setup.caseRoot': 'Vị trí kho vụ việc',
  'setup.caseRoot.hint': 'Mỗi vụ việc là một thư mục trong đây. Để trống để dùng thư mục mặc định.',
  'setup.browse': 'Chọn…',
  'setup.start': 'Bắt đầu',
  'settings.language.system': 'Theo hệ thống',
  'app.agreement.licenses': 'Giấy phép',
  'agreement.footer': 'Phiên bản {version} · Mọi thay đổi sẽ được thông báo trong ứng dụng',
};

export default texts;
